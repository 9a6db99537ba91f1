#pragma once

namespace quireline {

/// Twips in a screen pixel of 96 dots per inch: the unit of a host's text documents and of
/// pictures that carry no resolution of their own.
inline constexpr double kTwipsPerPixel = 15;

} // namespace quireline
