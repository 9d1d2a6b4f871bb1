/*
 * Shares one 32-bit image with the X server, so that showing a frame means asking the server to
 * read memory it already sees. create() checks the window's pixel layout and attaches the segment,
 * giving null if a step fails. present() sends rectangles and marks the frame pending; a
 * completion event clears the mark, whether it comes through noteEvent() or is fetched by
 * waitUntilRead(), which belongs before the next drawing. Without TESSARINE_X11_SHM the methods
 * are stubs and create() gives null.
 */
#include "engine/backend/X11ShmFrame.h"

#include "engine/base/Log.h"

#include <SDL.h>

#if defined(TESSARINE_X11_SHM)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

#include <algorithm>

namespace engine {

#if defined(TESSARINE_X11_SHM)

// Owns what create() acquires step by step, so an early return there undoes just the steps already
// taken. The display and window are borrowed from SDL.
struct X11ShmFrame::State {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    int completionType = 0;
    // A present the server may still be reading, and its request's number.
    bool pending = false;
    unsigned long pendingSerial = 0;

    ~State() {
        if (attached) {
            XShmDetach(display, &segment);
            // Makes the server finish earlier puts and the detach before the memory is unmapped
            // here.
            XSync(display, False);
        }
        if (image) {
            image->data = nullptr;  // the shared memory, not the image's own
            XDestroyImage(image);
        }
        if (segment.shmaddr) shmdt(segment.shmaddr);
        if (gc) XFreeGC(display, gc);
    }

    // Clears the pending mark if the event covers the latest put to this window. The signed
    // difference survives a wrap of the serials: with 120 pending, a late event for 118 gives -2
    // and is ignored, while 120 gives 0 and clears the mark.
    void completed(const XEvent& event) {
        if (event.type != completionType) return;
        const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
        // Serials only grow: one at or past the pending put's covers it.
        if (done.drawable == window && static_cast<long>(done.serial - pendingSerial) >= 0) pending = false;
    }
};

namespace {

// Attaching fails asynchronously on a display that cannot see this
// machine's memory: the error arrives here during the XSync after it.
bool attachFailed = false;
// Xlib's default handler would end the process; this one returns, so create() can fall back.
int noteAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

}  // namespace

std::unique_ptr<X11ShmFrame> X11ShmFrame::create(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the struct the caller expects, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto state = std::make_unique<State>();
    state->display = info.info.x11.display;
    state->window = info.info.x11.window;
    Display* display = state->display;
    if (!XShmQueryExtension(display)) return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, state->window, &attributes) || !attributes.visual) return nullptr;
    const Visual* visual = attributes.visual;
    // The renderer draws blue in the lowest byte of 32-bit pixels.
    if (visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF ||
        (attributes.depth != 24 && attributes.depth != 32))
        return nullptr;
    state->image =
        XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                        &state->segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!state->image) return nullptr;
    // The visual's masks do not tell how an image is stored in memory, so pixel size and byte
    // order are checked on the image itself.
    if (state->image->bits_per_pixel != 32 || state->image->byte_order != LSBFirst) return nullptr;
    // Xlib chooses the row length, which may include padding, so the size is taken from the image.
    const size_t bytes = static_cast<size_t>(state->image->bytes_per_line) * static_cast<size_t>(height);
    state->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (state->segment.shmid < 0) return nullptr;
    void* address = shmat(state->segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        // The destructor only unmaps an address, so a segment that never got one must be removed
        // here.
        shmctl(state->segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    state->segment.shmaddr = state->image->data = static_cast<char*>(address);
    state->segment.readOnly = False;
    attachFailed = false;
    // Errors of earlier requests arrive under the old handler and are not mistaken for a failed
    // attach.
    XSync(display, False);
    const auto previous = XSetErrorHandler(noteAttachError);
    const Bool attached = XShmAttach(display, &state->segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Gone once both sides let go of it, even if this process dies.
    shmctl(state->segment.shmid, IPC_RMID, nullptr);
    // `attached` is still false here, so the destructor skips the detach and just unmaps.
    if (!attached || attachFailed) {
        logInfo("window: X cannot share this process's memory; SDL's window surface is used");
        return nullptr;
    }
    state->attached = true;
    state->gc = XCreateGC(display, state->window, 0, nullptr);
    if (!state->gc) return nullptr;
    // The server assigns the extension's event numbers at run time, so the type is a base plus an
    // offset.
    state->completionType = XShmGetEventBase(display) + ShmCompletion;
    return std::unique_ptr<X11ShmFrame>(new X11ShmFrame(std::move(state)));
}

void* X11ShmFrame::pixels() const { return state_->image->data; }
int X11ShmFrame::pitch() const { return state_->image->bytes_per_line; }
int X11ShmFrame::width() const { return state_->image->width; }
int X11ShmFrame::height() const { return state_->image->height; }
// Despite its name this is a 32-bit format with an unused top byte, matching the masks checked in
// create().
uint32_t X11ShmFrame::sdlFormat() const { return SDL_PIXELFORMAT_RGB888; }

void X11ShmFrame::present(const SDL_Rect* rects, int count) {
    State& s = *state_;
    const SDL_Rect all{0, 0, width(), height()};
    // Replacing a longer list also keeps `inside` from overflowing its kMostRects places.
    if (count == 0 || count > kMostRects) rects = &all, count = 1;
    // The rectangles' parts inside the frame; only the last one sent asks
    // for its completion: the server reads them in order.
    SDL_Rect inside[kMostRects];
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        // Clips to the frame: x = -10 with w = 30 becomes x0 = 0 and x1 = 20, so 20 columns are
        // sent. Rectangles left empty are dropped.
        const int x0 = std::max(rects[i].x, 0), y0 = std::max(rects[i].y, 0);
        const int x1 = std::min(rects[i].x + rects[i].w, width()), y1 = std::min(rects[i].y + rects[i].h, height());
        if (x0 < x1 && y0 < y1) inside[kept++] = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    for (int i = 0; i < kept; ++i) {
        const SDL_Rect& r = inside[i];
        const bool last = i == kept - 1;
        // This is the number the very next request will carry, so no other request may come
        // between it and the put.
        if (last) s.pendingSerial = NextRequest(s.display);
        XShmPutImage(s.display, s.window, s.gc, s.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                     static_cast<unsigned>(r.h), last ? True : False);
    }
    // With everything clipped away no completion will come, so the mark keeps its earlier value.
    if (kept > 0) s.pending = true;
    XFlush(s.display);
}

// Takes completions that have already arrived first, which saves the round trip when the server
// was quick.
void X11ShmFrame::waitUntilRead() {
    State& s = *state_;
    if (!s.pending) return;
    XEvent event;
    while (s.pending && XCheckTypedEvent(s.display, s.completionType, &event)) s.completed(event);
    if (!s.pending) return;
    // Not seen yet: once the round trip is back, the server has done every
    // request before it, the put among them.
    XSync(s.display, False);
    while (XCheckTypedEvent(s.display, s.completionType, &event)) s.completed(event);
    // Cleared even if no matching event was found: SDL's event loop may have taken it already, and
    // the sync alone shows that the put was done.
    s.pending = false;
}

void X11ShmFrame::noteEvent(const SDL_SysWMmsg& message) {
    if (message.subsystem == SDL_SYSWM_X11) state_->completed(message.msg.x11.event);
}

#else

// Lets the constructor, destructor and `state_` compile unchanged in this branch.
struct X11ShmFrame::State {};

std::unique_ptr<X11ShmFrame> X11ShmFrame::create(SDL_Window*, int, int) { return nullptr; }
void* X11ShmFrame::pixels() const { return nullptr; }
int X11ShmFrame::pitch() const { return 0; }
int X11ShmFrame::width() const { return 0; }
int X11ShmFrame::height() const { return 0; }
uint32_t X11ShmFrame::sdlFormat() const { return 0; }
void X11ShmFrame::present(const SDL_Rect*, int) {}
void X11ShmFrame::waitUntilRead() {}
void X11ShmFrame::noteEvent(const SDL_SysWMmsg&) {}

#endif

X11ShmFrame::X11ShmFrame(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here because deleting `state_` needs the complete State, which the header only
// declares.
X11ShmFrame::~X11ShmFrame() = default;

}  // namespace engine
