#pragma once

// The output channels as the model numbers them.
namespace OutputChannel {

inline constexpr int Mic = 0;
inline constexpr int Music = 1;
inline constexpr int Sub = 2;
inline constexpr int Centre = 3;
inline constexpr int Effect = 4;
inline constexpr int Main = 5;

} // namespace OutputChannel
