#pragma once
#include <cstdint>
#include <memory>

struct SDL_Rect;
struct SDL_SysWMmsg;
struct SDL_Window;

namespace engine {

/// A window's frame in X's shared memory, drawn by the software renderer and
/// shown a rectangle at a time. SDL's own window surface waits, after every
/// put, for the X server to reply (a round trip a frame); this one asks for
/// the server's completion event instead and waits only if the next frame
/// would draw before the server has read the last one.
class X11ShmFrame {
public:
    /// Null when the window is not on X11 or X cannot share memory with this
    /// process (a remote display): the caller keeps SDL's window surface.
    static std::unique_ptr<X11ShmFrame> create(SDL_Window* window, int width, int height);
    ~X11ShmFrame();
    X11ShmFrame(const X11ShmFrame&) = delete;
    X11ShmFrame& operator=(const X11ShmFrame&) = delete;

    /// 32-bit pixels, blue in the lowest byte, `pitch()` bytes a row.
    void* pixels() const;
    int pitch() const;
    int width() const;
    int height() const;
    /// SDL's name of the pixels' layout.
    uint32_t sdlFormat() const;

    /// More rectangles than this in one present send the whole frame.
    static constexpr int kMostRects = 32;
    /// Sends the rectangles (all of the frame when `count` is 0) to the
    /// window and returns without waiting for the server.
    void present(const SDL_Rect* rects, int count);
    /// Returns once the server has read what was last presented: the pixels
    /// may be drawn again.
    void waitUntilRead();
    /// An X event as SDL hands it on (SDL_SYSWMEVENT): the completion of a
    /// present means no wait before the next frame.
    void noteEvent(const SDL_SysWMmsg& message);

private:
    struct State;
    explicit X11ShmFrame(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
