#pragma once
#include <QString>
#include <vector>

namespace quireline {

/// The stretches of a paragraph's text that hold no space for longer than a given number of
/// characters: words far wider than any line.
///
/// Qt's line breaking looks for a word's end before it breaks the word anywhere, so each line
/// of such a word would scan the rest of the word: time in the square of its length. The layout
/// breaks the lines that start inside one of these stretches anywhere instead, at the line's
/// width, which costs a line's worth of characters per line.
class UnbrokenRuns {
public:
    /// Runs without spaces in `text` longer than `minimum` characters.
    UnbrokenRuns(const QString& text, int minimum);

    bool empty() const { return runs_.empty(); }
    /// Whether `position` lies inside a run and more than the minimum from its end: a line
    /// starting there cannot reach the run's end. (A line at a run's first character, or near
    /// its end, breaks at word boundaries: it keeps the words around the run whole.) Positions
    /// are asked in increasing order.
    bool inside(int position);

private:
    struct Run {
        int start = 0;
        int end = 0;
    };
    std::vector<Run> runs_;
    int minimum_ = 0;
    size_t next_ = 0;  ///< the first run that does not end before the last position asked
};

} // namespace quireline
