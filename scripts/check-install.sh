#!/usr/bin/env bash
# Installs the built library into a temporary prefix and builds host programs against it, the
# way a user would: the examples with find_package(Quireline) (their ctests run them and read
# their PDF files back), a small host with pkg-config and QT_NO_KEYWORDS. Then runs them, and
# the installed tool, from that prefix.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" > /dev/null
export QT_QPA_PLATFORM=offscreen

echo "== the installed tool finds its library"
"$prefix/bin/quireline" --version

echo "== the examples against the installed package (find_package)"
cmake -S "$source_dir/examples" -B "$work/examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build "$work/examples" > /dev/null
LD_LIBRARY_PATH="$(dirname "$(find "$prefix" -name 'libquireline.so*' | head -n 1)")" \
  ctest --test-dir "$work/examples" --output-on-failure

echo "== a host built with pkg-config, without the Qt keywords (QT_NO_KEYWORDS)"
pcdir=$(dirname "$(find "$prefix" -name quireline.pc | head -n 1)")
cat > "$work/host.cpp" <<'CPP'
#include <quireline/Preview.h>
#include <QGuiApplication>
#include <QMetaEnum>
#include <cstdio>
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    quireline::Preview preview;
    int pages = 0;
    QObject::connect(&preview, &quireline::Preview::Progress,
                     [&pages](quireline::ProgressStageType stage, const QString&, qint64, qint64) {
                         pages += stage == quireline::prPGAdvanced;
                     });
    preview.setForeColor(QColor(Qt::darkBlue));
    preview.setText(QStringLiteral("Hello from a pkg-config host"));
    preview.setOutputFile(QString::fromLocal8Bit(argv[1]));
    if (!preview.EndDocument(quireline::prOTPDFFile) || pages != 1)
        return 1;
    std::printf("%s %s\n", qPrintable(preview.Version()),
                QMetaEnum::fromType<quireline::OutputType>().valueToKey(quireline::prOTPDFFile));
    return 0;
}
CPP
flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs quireline)
libdir=$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir quireline)
# shellcheck disable=SC2086
g++ -std=c++20 -fPIC -DQT_NO_KEYWORDS "$work/host.cpp" -o "$work/host" $flags -Wl,-rpath,"$libdir"
"$work/host" "$work/host.pdf" | grep -q "prOTPDFFile"
pdftotext "$work/host.pdf" - | grep -q "Hello from a pkg-config host"
echo "install checks passed"
