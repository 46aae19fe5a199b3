#pragma once
// The functions of web_library.js, the browser's side of the web backend. Strings are UTF-8;
// blocks handed back were malloc'd and are the caller's to free.
#include <cstddef>

extern "C" {
unsigned char* bilgiyolu_text(const char* utf8, int pixelSize, float r, float g, float b, float a, int wrapWidth,
                              int align, int* widthHeight);
unsigned char* bilgiyolu_emoji(const char* utf8, int pixelSize, int* widthHeight);

int bilgiyolu_audio_open();
int bilgiyolu_audio_voice();
void bilgiyolu_audio_destroy(int voice);
void bilgiyolu_audio_play(int voice, const char* path, int loop, float volume);
void bilgiyolu_audio_stop(int voice);
void bilgiyolu_audio_set_loop(int voice, int loop);
void bilgiyolu_audio_set_volume(int voice, float volume);
int bilgiyolu_audio_playing(int voice);

void bilgiyolu_canvas_rect(float* leftTopWidthHeight);
char* bilgiyolu_storage_get(const char* key);
int bilgiyolu_storage_set(const char* key, const char* value);
char* bilgiyolu_origin();
// -1 when the page's address has no such query parameter, else its number (1 for a bare flag).
int bilgiyolu_query_flag(const char* name);
int bilgiyolu_touch_device();
void bilgiyolu_download(const unsigned char* data, std::size_t size, const char* fileName, const char* mimeType);
void bilgiyolu_frame_drawn(int frames);

// The page's text box for a phone's keyboard, at page pixels; `reset` puts `text` in it.
void bilgiyolu_text_box(int show, float left, float top, float width, float height, int password, const char* text,
                        int reset);
void bilgiyolu_text_box_set(const char* text);
// Its text now; null while hidden or while the keyboard composes.
char* bilgiyolu_text_box_value();
int bilgiyolu_text_box_focused();
// Listens for the page being hidden or closed, which calls bilgiyolu_page_hidden.
void bilgiyolu_watch_page();
// A POST that outlives the page (fetch keepalive); ends in bilgiyolu_keepalive_ended(id, ...).
void bilgiyolu_keepalive_post(int id, const char* url, const char* body, int timeoutMs);
}
