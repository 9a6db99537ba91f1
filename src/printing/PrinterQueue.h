#pragma once
#include "model/PrintableArea.h"
#include "printing/QueueOption.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

namespace quireline {

/// A paper size a print queue offers.
struct PaperSize {
    int32_t code = 0;  ///< PageSizeType number, or 256 and up for sizes without one
    static constexpr qsizetype kLongestName = 64;

    QString name;      ///< what people read, at most kLongestName characters
    QString queueName; ///< the queue's own name for it: the value to send as "media"
    double widthPoints = 0;
    double heightPoints = 0;
    /// Unprintable margins in points.
    double leftPoints = 0;
    double bottomPoints = 0;
    double rightPoints = 0;
    double topPoints = 0;

    int32_t widthTwips() const;
    int32_t heightTwips() const;
    /// The printable area in twips as a printer of this resolution reports it: the offsets are
    /// the margins in whole device pixels times the twips per pixel, rounded (halves to even);
    /// width and height are the printable size in whole millimetres (rounded) times
    /// 1440 / 25.4, with the fraction dropped (so a paper without margins may come out up to
    /// half a millimetre wider than it is, as the device would report it).
    PrintableArea printableArea(int dpiX, int dpiY) const;
};

/// A paper source (input slot) a print queue offers.
struct PaperSource {
    int32_t code = 0;  ///< PaperBinType number, or 256 and up for sources without one
    static constexpr qsizetype kLongestName = 24;

    QString name;      ///< what people read, at most kLongestName characters
    QString queueName; ///< the queue's own name for it: the value to send as "InputSlot"
};

/// Paper sizes, sources and resolution of a queue.
struct PaperCapabilities {
    QList<PaperSize> sizes;
    QList<PaperSource> sources;
    QString defaultSize;   ///< queueName of the size the queue uses when none is asked for
    QString defaultSource; ///< queueName of the default source; empty when the queue has none
    int dpiX = 0;
    int dpiY = 0;
};

enum class QueueState { Idle, Processing, Stopped, Unknown };

/// What a print queue is and offers, as read from the print server at one moment.
struct PrinterQueue {
    QString name;
    QString makeAndModel; ///< the driver
    QString deviceUri;    ///< the port; a password in it is left out
    QueueState state = QueueState::Unknown;
    QString stateMessage;
    bool acceptingJobs = false;
    bool isDefault = false; ///< the user's default queue
    PaperCapabilities paper;
    QString paperError; ///< why the paper capabilities could not be read; empty when they were
    /// The other settings a job can choose (two-sided printing, resolution, media type ...), in
    /// the queue's order; paper size and source are not among them.
    QList<QueueOption> options;

    const PaperSize* paperSize(int32_t code) const;
    const PaperSize* paperSizeNamed(const QString& queueName) const;
    const PaperSize* defaultPaperSize() const;
    const PaperSource* paperSource(int32_t code) const;
    const PaperSource* defaultPaperSource() const;
    /// The option with this keyword, compared without regard to case; nullptr when there is none.
    const QueueOption* option(const QString& keyword) const;
    /// The resolution used for pixel answers: the queue's own, or 300 dpi when it tells none.
    std::pair<int, int> resolution() const;
};

QString queueStateText(QueueState state);

} // namespace quireline
