// The real program's trace of what a player sees typed and shown: texts, with the password kept
// out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using nlohmann::json;

// One run changes field text in three ways, by typing, by deleting and by a button's call, and
// then reads the trace twice: first its text lines one by one, then the whole file as raw bytes.
TEST(TraceKindsProgram, TypedTextsAreTracedAndThePasswordOnlyByItsLength) {
    apptest::TempFolder dir;
    // Status is never typed into: the Send button's onClick calls setText on it, so its line shows
    // that text set by a call is traced as well.
    std::string scene = dir.write("login.json", R"({"objects": [
      {"name": "UserName", "layer": "ui", "position": [640, 200], "size": [400, 60],
       "components": [{"type": "UiImage", "color": "#ffffff"}, {"type": "InputField"}]},
      {"name": "UserPass", "layer": "ui", "position": [640, 300], "size": [400, 60],
       "components": [{"type": "UiImage", "color": "#ffffff"}, {"type": "InputField", "password": true}]},
      {"name": "Status", "layer": "ui", "position": [640, 500], "size": [400, 60],
       "components": [{"type": "InputField", "text": "Bekleniyor"}]},
      {"name": "Send", "layer": "ui", "position": [640, 400], "size": [200, 60],
       "components": [{"type": "UiImage", "color": "#3080ff"},
                      {"type": "Button", "onClick": [{"target": "Status", "component": "InputField",
                                                      "method": "setText", "arg": "Gönderildi"}]}]}
    ]})");
    // Each press lands on a position given in the scene, so these numbers must move together with
    // it. The field has to be pressed before the text meant for it. The backspace shortens the
    // five letters of the password to four, hence the lengths 5 and 4 below.
    std::string input = dir.write("type.txt",
                                  "0.1 pointer 640 200 down\n"
                                  "0.15 pointer 640 200 up\n"
                                  "0.2 text Çağrı\n"
                                  "0.3 pointer 640 300 down\n"
                                  "0.35 pointer 640 300 up\n"
                                  "0.4 text gizli\n"
                                  "0.5 key backspace down\n"
                                  "0.55 key backspace up\n"
                                  "0.6 pointer 640 400 down\n"
                                  "0.65 pointer 640 400 up\n");
    auto r = runGame({"--headless", "--scene-file", scene, "--input", input, "--trace", dir / "trace.jsonl",
                      "--data-dir", dir / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> texts;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) {
        json j = json::parse(l);
        if (j["kind"] != "text") continue;
        // Frame and time depend on pacing, so they go. Every other key stays and must match
        // exactly: a password line carrying its text beside the length would fail the comparison.
        j.erase("frame");
        j.erase("t");
        texts.push_back(j);
    }
    // The status field's own text from the scene file is set-up, not a change.
    EXPECT_EQ(texts, (std::vector<json>{{{"kind", "text"}, {"object", "UserName"}, {"text", "Çağrı"}},
                                        {{"kind", "text"}, {"object", "UserPass"}, {"length", 5}},
                                        {{"kind", "text"}, {"object", "UserPass"}, {"length", 4}},
                                        {{"kind", "text"}, {"object", "Status"}, {"text", "Gönderildi"}}}));
    // The search covers lines of every kind, not just the texts. The four letters left after the
    // backspace also begin the full password, so one search finds either form.
    std::string all = apptest::readFile(dir / "trace.jsonl");
    EXPECT_EQ(all.find("gizl"), std::string::npos);
}

}  // namespace
