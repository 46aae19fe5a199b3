#pragma once
// The trace of a run: JSON lines of what a player would see and hear, each with the run's frame
// (from 0) and time in seconds, which go on across scene loads (the clock of --input).
//   {"frame":0,"t":0,"kind":"scene","scene":"content/scenes/smoke.json"}
//   {"frame":3,"t":0.066667,"kind":"log","text":"character status True"}
//   {"frame":9,"t":0.166667,"kind":"sound","object":"Sounds","clip":"jump","action":"play","loop":false}
//   {"frame":9,"t":0.166667,"kind":"sound","object":"Music","clip":"level","action":"volume","volume":0.3}
//   {"frame":9,"t":0.166667,"kind":"active","object":"ExamPanel","active":true}
//   {"frame":12,"t":0.216667,"kind":"text","object":"ScoreText","text":"Puan: 10"}
//   {"frame":12,"t":0.216667,"kind":"text","object":"PasswordField","length":4}
//   {"frame":14,"t":0.25,"kind":"image","object":"Player","picture":"player/girl/0/frame_01.png"}
//   {"frame":14,"t":0.25,"kind":"tint","object":"PlayerHair","color":[0.851,0.376,0.169,1]}
//   {"frame":20,"t":0.35,"kind":"setting","key":"level","value":3}
//   {"frame":30,"t":0.516667,"kind":"http","phase":"request","method":"POST","path":"/setUserName.php",
//    "fields":[["userName","ali"],["member","0"],["userScore","0"]]}
//   {"frame":41,"t":0.7,"kind":"http","phase":"reply","method":"POST","path":"/setUserName.php","status":200}
//   {"frame":119,"t":2,"kind":"position","object":"Box","x":0,"y":-1.5}
//
// The kinds:
//   scene     a scene load, by number or path;
//   log       a log line;
//   sound     an audio source's play or stop (a play below full volume names the volume it is
//             heard at), or the new volume of a playing source ("action":"volume");
//   active    an object's own active flag switched;
//   text      a UI label's text, or an input field's shown text, changed; a password field's
//             text is never written, only its length in characters;
//   image     the picture of a UI image or a sprite drawing changed ("picture": its file or
//             emoji name, null for none or a picture made in code);
//   tint      the colour a sprite drawing's picture is multiplied by changed (red, green, blue,
//             alpha, to three decimals);
//   setting   a value written to the settings store (a key containing "pass" shows no value);
//   http      a request sent (its form fields, without any secret one: see isSecretField) and
//             its reply (the HTTP status, 0 when the transfer failed); the path has no host;
//   position  at the end, the world position of each watched object.
// A scene's own set-up is not traced: active, text, image and tint report changes after the load,
// and texts, pictures and tints as a frame shows them (a label set twice within a frame is one
// change). Objects made after the load report their first non-empty text, their first picture and
// a colour other than plain white.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/trace_file.h"

namespace engine {

class Scene;

class TraceWriter {
public:
    // Starts listening to the log, sounds, settings and HTTP. Throws TraceError when the file
    // cannot be made.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // A scene load, named by its number or its path.
    void sceneLoaded(const nlohmann::json& which);
    // Reports the scene's changes from now on: active flags, texts and pictures (a scene's own
    // set-up is not traced). Texts and pictures are compared at the drawing step of each frame.
    void watchActive(Scene& scene);
    // The world position of each named object ("x" and "y" null when there is none).
    void positions(const Scene& scene, const std::vector<std::string>& names);
    // Puts every line written so far into the file, for a reader while the run goes on.
    void flush();
    // Called at each frame's drawing step: the lines reach the file within a second.
    void frameDrawn();

private:
    void write(nlohmann::ordered_json line);

    TraceFile out_;
    int logListener_ = 0;
    int soundListener_ = 0;
    int volumeListener_ = 0;
    int settingsListener_ = 0;
    int httpListener_ = 0;
};

}  // namespace engine
