// The page hidden or closed: for a web page that may be the end, with no quit to come (a closed
// tab, a phone's browser sent away and dropped). Behaviours hear onApplicationHidden (the best
// score owed to the board goes out) with the requests they start sent to outlive the page, and
// the game pauses as a desktop window that lost the focus does. The settings need nothing: the
// page keeps them in local storage as each one is set. A page shown again plays on.
#include <emscripten/emscripten.h>

#include "engine/app/engine.h"
#include "engine/io/http_client.h"

extern "C" EMSCRIPTEN_KEEPALIVE void bilgiyolu_page_hidden() {
    engine::Engine* eng = engine::Engine::current();
    if (!eng) return;
    if (eng->backend()) eng->backend()->pageHidden();
    engine::http().setKeepalive(true);
    eng->scene().notifyHidden();
    engine::http().setKeepalive(false);
}
