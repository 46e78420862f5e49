// The browser's side of the web host, written in JavaScript (cupzoo_web.js) and
// linked into the program: Canvas 2D, Web Audio, fetch and window.open. Each
// function is one call across; pointers are into the program's memory and are
// read during the call only. Canvases and pictures are numbered by the
// JavaScript side; canvas 0 is the page's own. Main thread only.
#pragma once

#include <cstdint>

extern "C" {

// Canvases. `path` arrays are the encoding of WebCanvas.cpp (transform, paints, commands).
int cz_canvas_create(int width, int height);
void cz_canvas_destroy(int canvas);
int cz_canvas_width(int canvas);
int cz_canvas_height(int canvas);
void cz_canvas_save(int canvas);
void cz_canvas_restore(int canvas);
void cz_canvas_clip(int canvas, const double* data, int count);
void cz_canvas_draw_path(int canvas, const double* data, int count);
void cz_canvas_draw_image(int canvas, int image, const double* matrix, double alpha, int smoothing);
void cz_canvas_draw_canvas(int canvas, int source, double x, double y, double alpha);
void cz_canvas_draw_canvas_transformed(int canvas, int source, const double* matrix, double alpha, int smoothing);
void cz_canvas_draw_text(int canvas, const char* utf8, const char* font, const char* color, double x, double y,
                         const double* matrix, double alpha);
void cz_canvas_begin_layer(int canvas, int x, int y, int width, int height);
void cz_canvas_end_layer(int canvas, int erase, double alpha);
// Ends the open layer as cz_canvas_end_layer does (not erasing) and returns its
// surface as a new canvas, of the layer's size.
int cz_canvas_end_layer_kept(int canvas, double alpha);
// The open layer's pixels, straight RGBA, out and back in (for the glow).
void cz_canvas_layer_read(int canvas, std::uint8_t* rgba);
void cz_canvas_layer_write(int canvas, const std::uint8_t* rgba);
void cz_canvas_clear(int canvas, double r, double g, double b, double a);
void cz_canvas_read(int canvas, std::uint8_t* rgba);

// Pictures uploaded once and drawn many times.
int cz_image_create(const std::uint8_t* rgba, int width, int height);
void cz_image_destroy(int image);

// Text, in a CSS font ("84px \"family\", \"fallback\""), measured without any transform.
double cz_text_width(const char* font, const char* utf8);
// The font's ascent and descent above and below the baseline.
void cz_text_metrics(const char* font, double* ascentDescent);

// Sounds: `playback` numbers are the program's; completion comes back through cz_web_sound_ended.
void cz_audio_play(int playback, const char* sound, const char* channel, double offsetMs, int loops, double volume);
void cz_audio_stop(int playback);
void cz_audio_volume(int playback, double volume);
void cz_audio_master(double volume);

// HTTP GETs: events come back through cz_web_http_progress, _done and _failed.
void cz_http_get(int request, const char* url, double connectTimeoutMs, double stallTimeoutMs, double maxBytes);
void cz_http_cancel(int request);

// Opens a web address in a new tab.
int cz_open_link(const char* url);

// The page: its canvas set to a size, a frame's time noted for the page's figures,
// and font files ("family<TAB>file" lines) registered before `done` is called.
void cz_page_set_size(int width, int height);
void cz_frame_done(double ms);
void cz_fonts_load(const char* list, void (*done)());
}
