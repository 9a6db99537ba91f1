#pragma once
#include <QString>
#include <QTemporaryDir>

/// A private temporary folder of the tool that goes with this object, and with the program
/// should a signal stop it (see InterruptHandler).
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString errorString() const { return dir_.errorString(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    int cleanupEntry_ = -1;
};
