#pragma once
#include <QList>
#include <QString>

namespace quireline {

/// One value a queue option can take.
struct OptionChoice {
    QString keyword; ///< the value sent with a job
    QString text;    ///< what people read
};

/// A setting a print queue offers for a job besides its paper size and source: an option of its
/// PPD file (Duplex, Resolution, MediaType ...) or, for a queue without one, an IPP job attribute
/// (sides, printer-resolution, media-type ...). A job names one of its choices.
struct QueueOption {
    QString keyword;             ///< the name sent with a job
    QString text;                ///< what people read
    QList<OptionChoice> choices; ///< in the queue's order
    QString defaultChoice;       ///< the choice the queue takes when a job names none; may be empty

    /// The choice with this keyword, compared without regard to case; nullptr when there is none.
    const OptionChoice* choice(const QString& keyword) const;
};

} // namespace quireline
