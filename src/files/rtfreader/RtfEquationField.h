#pragma once
#include <QString>
#include <vector>

namespace quireline {

/// The readable text of an equation field ({\field{\*\fldinst EQ ...}}) whose document stored
/// no result: fractions as a/b, roots with a root sign, brackets around their content, raised
/// and lowered text as superscripts and subscripts, arrays and overstruck characters one after
/// another.
class RtfEquationField {
public:
    /// Where a run of the text stands against the line.
    enum class Position { Normal, Raised, Lowered };
    struct Run {
        QString text;
        Position position = Position::Normal;
        int points = 0;  ///< how far a raised or lowered run moves (\upN, \doN); 0: as far as usual
    };

    /// Whether `instruction` is an equation field's (EQ and its switches).
    static bool isEquation(const QString& instruction);
    /// The text of the equation `instruction` describes, in runs of one position each.
    static std::vector<Run> text(const QString& instruction);
};

} // namespace quireline
