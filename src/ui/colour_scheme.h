// The three attributes that the pick-list menu draws with.
#pragma once

namespace catalox {

struct ColourScheme {
  int frameColour = 9;  // the box and its frame
  int itemColour = 15;  // the item texts
  int barColour = 79;   // the highlight bar on the current item
};

}  // namespace catalox
