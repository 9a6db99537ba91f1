/*
 * Builds automation errors from a number, a source and a description. An empty description is
 * filled with the standard text for the number, taken from a fixed table. The text "source
 * (number): description" is kept in what_ as UTF-8.
 */
#include <quireline/AutomationError.h>

namespace quireline {

namespace {
struct StandardText {
    int32_t number;
    const char* text;
};
// The standard texts of the automation error numbers the component raises.
constexpr StandardText kStandardTexts[] = {
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {13, "Type mismatch"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {57, "Device I/O error"},
    {61, "Disk full"},
    {70, "Permission denied"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {94, "Invalid use of Null"},
    {380, "Invalid property value"},
    {381, "Invalid property array index"},
    {383, "Set not supported (read-only property)"},
    {387, "Set not permitted"},
    {457, "This key is already associated with an element of this collection"},
};
} // namespace

// The description is picked using the parameter number, not the member, so the choice does not
// depend on the order in which members are initialised.
AutomationError::AutomationError(int32_t number, QString source, QString description)
    : number_(number), source_(std::move(source)),
      description_(description.isEmpty() ? standardDescription(number) : std::move(description))
{
    // Built after the description is settled, so it shows the standard text too: source "Grid",
    // number 380 and no description give "Grid (380): Invalid property value".
    what_ = QStringLiteral("%1 (%2): %3").arg(source_).arg(number_).arg(description_).toUtf8();
}

QString AutomationError::standardDescription(int32_t number)
{
    // A linear search of the table; any number not listed, 0 included, gets the generic text
    // below.
    for (const StandardText& entry : kStandardTexts)
        if (entry.number == number)
            return QString::fromLatin1(entry.text);
    return QStringLiteral("Application-defined or object-defined error");
}

} // namespace quireline
