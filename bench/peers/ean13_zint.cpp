// EAN-13 encodings a second with libzint, in process: the yardstick for the library's own
// encoder (quireline_bench BM_Ean13Encode encodes the same numbers).
#include <zint.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 2000000;
    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol)
        return 1;
    // The same 4096 numbers, in turn, as the library's benchmark encodes.
    constexpr int kNumbers = 4096;
    static char numbers[kNumbers][13];
    for (long i = 0; i < kNumbers; ++i)
        std::snprintf(numbers[i], sizeof numbers[i], "%012ld", 400000000000L + (i * 7919) % 100000000000L);
    long modules = 0;
    // Processor time, as the library's benchmark counts its items a second: on a shared machine
    // the wall clock also counts the other processes.
    const std::clock_t start = std::clock();
    for (long i = 0; i < count; ++i) {
        char* data = numbers[i % kNumbers];
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_EANX;
        if (ZBarcode_Encode(symbol, reinterpret_cast<unsigned char*>(data), 12) >= ZINT_ERROR) {
            std::fprintf(stderr, "zint failed on %s: %s\n", data, symbol->errtxt);
            return 1;
        }
        modules += symbol->width;
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    ZBarcode_Delete(symbol);
    std::printf("%.0f encodings/s (%ld modules)\n", double(count) / seconds, modules);
    return 0;
}
