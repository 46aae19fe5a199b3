#pragma once
// Which chapter (stretch of landscape) of the level is laid out, and where the player starts it:
// chapter k - 1 belongs to level point k.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

class Chapters : public engine::Instance<Chapters> {
public:
    std::vector<engine::ObjectRef> chapters;
    engine::ObjectRef startPoint;  // the chapter's start, and where a lost heart puts the player back

    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::ObjectRef p);

    // The player at the start point, and the chapter of the stored level point on (the others
    // are left as they are).
    void selectZone();
    // Every chapter off, then selectZone.
    void prepareLevel();
    // The player back at the start point; the chapters stay.
    void continueZone();
    // The easy game's way back: the player standing at the last exam station passed in this zone,
    // facing on, or at the start point when none is passed (see ZoneCheckpoint).
    void continueAtLastPoint();

    // On creation: it hears of the player's hand-over.
    void awake() override;
    // First frame: the stored level point's chapter is laid out, once the player is handed over
    // and the level defaults are stored, whichever of the first frames comes last.
    void start() override;
    // Called by ChapterSave when its defaults are stored.
    void levelDefaultsStored() { firstZone(); }

private:
    void placePlayer();
    void firstZone();

    engine::ObjectRef player;
    bool zonePending = false;
};
