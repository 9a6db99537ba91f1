// Preview members that write or read document files.
#include <quireline/Preview.h>

#include "common/BusyCursor.h"
#include "common/UserMessages.h"
#include "files/PageImages.h"
#include "files/StructureDump.h"
#include "files/StructuredFile.h"
#include "preview/Preview_p.h"


namespace quireline {

void Preview::DumpStucture(const QString& sFilname)
{
    // The dump is written from the document's existing store; nothing is recorded or changed
    // before writing.
    StructureDump::writeFile(d->engine().document().existingStore(), sFilname);
}

bool Preview::LoadStructured(const QString& InputFile)
{
    // While the window shows the document, loading is refused and false is returned with the
    // engine left as it is.
    if (d->visibleOrMinimized())
        return false;
    BusyCursor busy;
    DocumentEngine& engine = d->engine();
    // Destructor runs on the engine before the read; LoadStructuredAppend skips this step and
    // reads into the engine as it stands.
    engine.Destructor();
    return StructuredFile::readFile(engine, InputFile);
}

bool Preview::LoadStructuredAppend(const QString& InputFile, int32_t& Page)
{
    if (d->visibleOrMinimized())
        return false;
    BusyCursor busy;
    // Page is passed by address, so readFile can write its result into the caller's variable.
    return StructuredFile::readFile(d->engine(), InputFile, &Page);
}

QImage Preview::PageImage(int32_t Page, double Dpi) const
{
    // Callers count pages from 1 and the engine counts from 0, so Page 1 becomes index 0.
    return PageImages::pageImage(d->engine(), Page - 1, Dpi);
}

bool Preview::WritePageImages(const QString& File, double Dpi, QStringList* Written)
{
    QStringList files;
    FileProblem problem;
    // The busy cursor lives only inside the lambda, so it is gone before any error message is
    // shown.
    const bool written = [&] {
        BusyCursor busy;
        return PageImages::writePng(d->engine(), File, Dpi, &problem, &files);
    }();
    // The list of written files is handed back whether or not the write succeeded.
    if (Written)
        *Written = files;
    if (!written)
        UserMessages::report(UserMessage{UserMessage::Kind::Error, QStringLiteral("Print Preview"),
                                         QStringLiteral("Cannot write %1").arg(problem.text()), problem.errorNumber});
    return written;
}

} // namespace quireline
