#pragma once
#include <QString>

namespace quireline {
class Preview;
}

/// The report of `quireline demo --report`: sales by branch over two column sections, with a
/// subtotal and a count per branch.
class DemoReport {
public:
    /// Records the report as the document of `preview`. The report ends its document, so it is
    /// written to a structured file in a temporary folder and read back. False, with a message
    /// in `error`, when that fails.
    static bool record(quireline::Preview& preview, QString* error);
};
