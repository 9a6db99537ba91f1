/*
 * Decides, before a structured file is written, what name each picture record's text gets in the
 * file and which pictures held in memory are copied beside it. It also turns a name read back from
 * such a file into a path. plan() walks the store once and fills names_ and copies_, which the
 * writer then reads through names() and copies(). besideName() and resolve() need no object.
 */
#include "files/StructuredFilePictures.h"

#include "files/StructuredFile.h"
#include "model/RecordSnapshot.h"
#include "recording/MemoryPictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace quireline {

namespace {
bool fitsTextField(const QString& name)
{
    return StructuredFile::fits(name, StructuredFile::kTextField);
}
} // namespace

StructuredFilePictures::StructuredFilePictures(const QString& target, const MemoryPictures* memory)
    : folder_(QDir::cleanPath(QFileInfo(target).absolutePath())), target_(target), memory_(memory)
{
}

QString StructuredFilePictures::besideName(const QString& target, int n, const QString& suffix)
{
    const QString base = QFileInfo(target).completeBaseName();
    const QString ending = QStringLiteral("-picture%1.%2").arg(n).arg(suffix);
    QString name = base + ending;
    // Example: target "report.str", n 1 and suffix "bmp" give "report-picture1.bmp", which is
    // returned as it is when the text field holds it whole.
    if (fitsTextField(name))
        return name;
    // A long base is cut; a digest of the whole of it keeps two such files' pictures apart.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    // Drops one character of the base at a time until the cut base, a tilde, the digest and the
    // ending fit. When not even one character of the base fits, the digest alone stands for it.
    for (qsizetype keep = base.size(); keep > 0; --keep) {
        name = leftWhole(base, keep) + u'~' + digest + ending;
        if (fitsTextField(name))
            return name;
    }
    return digest + ending;
}

void StructuredFilePictures::plan(const Document::RecordStore* store)
{
    // Numbers the pictures copied from memory from 1, in store order.
    int copied = 0;
    DrawingRecord kind;
    Document::RecordStore::TextView text;
    for (int32_t i = 1; store && i <= store->Count(); ++i) {
        store->peek(i, kind, text);  // only pictures need their text
        if (kind.sSystem != QLatin1String("BITMAP"))
            continue;
        const DrawingRecord r = store->at(i);
        // A text seen before already has its name, so a picture named by several records is copied
        // once.
        if (names_.contains(r.sText))
            continue;
        if (memory_ && memory_->owns(r.sText)) {
            const QString name = besideName(target_, ++copied, QFileInfo(r.sText).suffix());
            names_.insert(r.sText, name);
            copies_.append({r.sText, folder_ + u'/' + name});
            continue;
        }
        if (!QDir::isAbsolutePath(r.sText))
            continue;
        // Only a picture in the folder or below it gets a relative name. One outside, like a
        // relative text not from memory, stays out of names_ and keeps its text.
        const QString relative = QDir(folder_).relativeFilePath(QDir::cleanPath(r.sText));
        if (!relative.startsWith(QLatin1String("../")) && relative != QLatin1String(".."))
            names_.insert(r.sText, relative);
    }
}

QString StructuredFilePictures::resolve(const QString& name, const QString& file)
{
    if (trimSpaces(name).isEmpty() || QDir::isAbsolutePath(name))
        return name;
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();  // the file's own folder, its links followed
    // canonicalFilePath() is empty when the file does not exist, and then the absolute folder
    // without links followed is used.
    const QString folder = canonical.isEmpty() ? info.absolutePath() : QFileInfo(canonical).absolutePath();
    const QString beside = QDir::cleanPath(folder + u'/' + name);
    // The joined path is used only when a file exists there; otherwise the name comes back as
    // written.
    return QFileInfo::exists(beside) ? beside : name;
}

} // namespace quireline
