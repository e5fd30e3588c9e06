#pragma once
// How many Ref objects (nodes, actions, textures, ...) have been made since the process began.
// A frame in which it does not move started nothing new: tools call such a frame steady.
namespace eng {
long refsCreated();
}  // namespace eng
