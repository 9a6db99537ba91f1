#pragma once
// Helpers of the report tests: a fixture with a pinned locale and an empty report definition,
// and a readable view of the records a report leaves in the document.
#include "support/TestSupport.h"

#include "preview/ComponentState.h"
#include "reports/ReportDefinition.h"
#include "fonts/TextMetrics.h"

#include <QLocale>
#include <QStringList>
#include <vector>

namespace quireline {

/// One record as the report tests look at it.
struct SeenRecord {
    int32_t page = 0;     ///< from 0
    QString kind;         ///< "" text, "LINE"
    int32_t x = 0;
    int32_t y = 0;
    QString text;
    bool bold = false;
    float size = 0;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString font;
    int32_t drawWidth = 0;
};

class ReportTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        previousLocale_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        report().ResetReport();
    }
    void TearDown() override
    {
        report().ResetReport();
        QLocale::setDefault(previousLocale_);
        ComponentTest::TearDown();
    }

    static ReportDefinition& report() { return ComponentState::current().report(); }

    /// Every record of the document, in recording order.
    static std::vector<SeenRecord> records()
    {
        std::vector<SeenRecord> out;
        const auto* store = engine().document().existingStore();
        if (!store)
            return out;
        for (int32_t i = 1; i <= store->Count(); ++i) {
            const DrawingRecord& r = store->at(i);
            out.push_back({r.nPage, r.sSystem, r.nCurrentX, r.nCurrentY, r.sText, r.bFontBold, r.dFontSize,
                           int32_t(r.nX1), int32_t(r.nY1), int32_t(r.nX2), int32_t(r.nY2), r.sFontName,
                           r.nDrawWidth});
        }
        return out;
    }
    /// The text records of a page.
    static std::vector<SeenRecord> texts(int32_t page)
    {
        std::vector<SeenRecord> out;
        for (const SeenRecord& r : records())
            if (r.page == page && r.kind.isEmpty())
                out.push_back(r);
        return out;
    }
    /// The line records of a page.
    static std::vector<SeenRecord> lines(int32_t page)
    {
        std::vector<SeenRecord> out;
        for (const SeenRecord& r : records())
            if (r.page == page && r.kind == QLatin1String("LINE"))
                out.push_back(r);
        return out;
    }
    /// The lines of the body of a page: the texts that are not bold at the left inside edge.
    static QStringList body(int32_t page)
    {
        QStringList out;
        for (const SeenRecord& r : texts(page))
            if (r.x == 720 && !r.bold)
                out << r.text;
        return out;
    }
    /// The text record holding `text`, or nullptr.
    static const SeenRecord* find(const std::vector<SeenRecord>& list, const QString& text)
    {
        for (const SeenRecord& r : list)
            if (r.text == text)
                return &r;
        return nullptr;
    }

    static int32_t width(const QString& text, float size = 13, bool bold = false)
    {
        return TextMetrics::instance().width(FontSpec{QStringLiteral("Courier New"), size, bold}, text);
    }
    static int32_t height(float size = 13)
    {
        return TextMetrics::instance().height(FontSpec{QStringLiteral("Courier New"), size}, QStringLiteral("W"));
    }
    /// Room of `letters` letters "W" in the report font.
    static int32_t letters(int n, float size = 13) { return width(QString(n, u'W'), size); }

private:
    QLocale previousLocale_;
};

} // namespace quireline
