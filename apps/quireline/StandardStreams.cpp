#include "StandardStreams.h"

#include <QFile>
#include <cstdio>

namespace {
constexpr qint64 kChunk = 1 << 16;

// Copies one open device to another in chunks; false with the reason when either fails.
bool copy(QFile& from, QFile& to, QString* error)
{
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = from.read(buffer.data(), kChunk);
        if (got < 0) {
            *error = from.errorString();
            return false;
        }
        if (got == 0)
            break;
        if (to.write(buffer.constData(), got) != got) {
            *error = to.errorString();
            return false;
        }
    }
    if (!to.flush()) {
        *error = to.errorString();
        return false;
    }
    return true;
}
} // namespace

QString StandardInput::saveAsText(QString* error)
{
    if (!dir_.isValid()) {
        *error = dir_.errorString();
        return QString();
    }
    QFile in;
    QFile out(dir_.filePath(QStringLiteral("stdin.txt")));
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        *error = in.errorString();
        return QString();
    }
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return QString();
    }
    if (!copy(in, out, error))
        return QString();
    out.close();
    return out.fileName();
}

QString StandardOutput::temporaryFile(const QString& kind, QString* error)
{
    if (!dir_.isValid()) {
        *error = dir_.errorString();
        return QString();
    }
    path_ = dir_.filePath(QStringLiteral("stdout.") + kind);
    return path_;
}

bool StandardOutput::copyOut(QString* error)
{
    std::fflush(stdout);
    QFile in(path_);
    QFile out;
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    return copy(in, out, error);
}
