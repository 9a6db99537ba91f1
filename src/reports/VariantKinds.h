#pragma once
#include <QVariant>

namespace quireline {

/// The kinds of variant values the formatter knows.
namespace VariantKinds {

inline bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

inline bool isInteger(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

inline bool isNumber(int type)
{
    return isInteger(type) || type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Bool;
}

inline bool isDate(int type)
{
    return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

inline bool isText(int type)
{
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

/// The text of a text variant (a byte array read as UTF-8).
inline QString text(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

} // namespace VariantKinds
} // namespace quireline
