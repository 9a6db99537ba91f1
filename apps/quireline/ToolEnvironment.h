#pragma once

/// Prepares the process before Qt starts: the project's own font set, and the offscreen
/// platform when there is no display to show windows on.
class ToolEnvironment {
public:
    static void prepare();
};
