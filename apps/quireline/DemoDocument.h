#pragma once

namespace quireline {
class Preview;
}

/// The showcase document of `quireline demo`.
class DemoDocument {
public:
    static void record(quireline::Preview& preview);
};
