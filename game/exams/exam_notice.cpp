/*
 * Opens the notice panel when the player walks into the station, once per run.
 */
#include "game/exams/exam_notice.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/exams/exams_handler.h"
#include "game/exams/multiple_choice.h"
#include "game/player/player_trigger.h"

namespace {
const bool registered = engine::registerComponent<ExamNotice>("ExamNotice", [](auto&) {});
}  // namespace

void ExamNotice::onTriggerEnter(engine::Collider2D& other) {
    if (!other.gameObject().getComponent<PlayerTrigger>()) return;
    if (auto* area = gameObject().getComponent<engine::Collider2D>()) area->setEnabled(false);
    // takeNotice is asked last because asking uses it up: with the panel absent, the one notice is
    // not spent.
    if (!MultipleChoice::instance || !ExamsHandler::instance || !ExamsHandler::instance->takeNotice()) return;
    MultipleChoice::instance->openNotice();
}
