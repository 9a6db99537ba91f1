/*
 * Ties a QTemporaryDir to the interrupt cleanup list: registered when it is created, dropped when
 * it is destroyed.
 */
#include "TemporaryFolder.h"

#include "files/InterruptCleanup.h"

#include <QFile>

using quireline::InterruptCleanup;

TemporaryFolder::TemporaryFolder()
{
    // A folder that could not be made is not registered, and cleanupEntry_ stays -1.
    if (dir_.isValid())
        cleanupEntry_ = InterruptCleanup::add(QFile::encodeName(dir_.path()), InterruptCleanup::Folder);
}

TemporaryFolder::~TemporaryFolder()
{
    InterruptCleanup::drop(cleanupEntry_);  // the folder itself goes with dir_
}
