#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

namespace quireline {

/// An error that reaches the host: a number, the member that raised it and a description.
class AutomationError : public std::exception {
public:
    /// An empty description is replaced by the standard text for the number.
    AutomationError(int32_t number, QString source, QString description = {});

    int32_t number() const noexcept { return number_; }                  ///< The error number (5, 13, 94 ...).
    const QString& source() const noexcept { return source_; }           ///< The member that raised it.
    const QString& description() const noexcept { return description_; } ///< What went wrong.
    /// "source (number): description" in UTF-8, for handlers of std::exception.
    const char* what() const noexcept override { return what_.constData(); }

    /// The standard text of an error number ("Out of memory" for 7), or "Application-defined or
    /// object-defined error" for numbers without one.
    static QString standardDescription(int32_t number);

private:
    int32_t number_;
    QString source_;
    QString description_;
    QByteArray what_;
};

} // namespace quireline
