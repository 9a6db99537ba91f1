#pragma once
// A fixture for tests that read or write files through a Preview: a fresh Preview in a given
// font, and a scratch folder for the files.
#include "support/TestSupport.h"

#include <quireline/Preview.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace quireline {

class PreviewFileTest : public ComponentTest {
protected:
    QTemporaryDir dir;
    std::unique_ptr<Preview> p;

    void startPreview(const QString& fontName, float fontSize)
    {
        p = std::make_unique<Preview>();
        p->setFontName(fontName);
        p->setFontSize(fontSize);
    }
    void TearDown() override
    {
        p.reset();
        ComponentTest::TearDown();
    }
    // Writes bytes to a file of the scratch folder and gives its path.
    QString file(const QByteArray& bytes, const QString& name = QStringLiteral("in.txt"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }
};

} // namespace quireline
