#pragma once
// While SDL tries one sound or display system after another, the libraries underneath (ALSA,
// PulseAudio, Wayland) write their own complaints straight to standard error: eight lines or
// more on a machine without a sound card. For as long as one of these lives, standard error goes
// nowhere; what went wrong reaches the player once, in our own line, from SDL's error text.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
