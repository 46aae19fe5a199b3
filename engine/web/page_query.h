#pragma once
// The page's test mode, asked for by its address: ?step=fixed plays every frame as 1/60 s, and
// the other query parameters are the desktop program's flags, so a browser test starts the page
// as an end-to-end test starts the desktop program:
//
//   ?step=fixed&scene=1&seed=6&set=level=1&set=levelPointIndex=1&touch
//     -> fixed step; --scene 1 --seed 6 --set level=1 --set levelPointIndex=1 --touch
//
// draw=held besides draws only the frames the test holds at (and so the pictures it takes), for
// long runs in a browser that draws in software.
//
// Without step=fixed the page is a player's and none of this applies.
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct PageQueryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PageQuery {
    bool fixedStep = false;
    bool drawHeld = false;
    // The flags, in the order of the address ("--name" and, when there is one, its value).
    std::vector<std::string> args;
};

// `search` is location.search ("?a=1&b", or empty), decoded as the browser's URLSearchParams
// decodes it (%XX, '+' for a space). Throws PageQueryError for a step other than "fixed", a draw
// other than "held" or a broken %-escape.
PageQuery parsePageQuery(const std::string& search);

}  // namespace engine
