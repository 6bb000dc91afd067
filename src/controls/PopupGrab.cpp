#include "PopupGrab.h"

#include <dlfcn.h>

#include <QGuiApplication>
#include <QString>
#include <cstdint>
#include <cstring>

namespace {

// The few entry points of the Wayland client library needed to list the
// compositor's globals, found at run time: the program needs neither the
// library nor its headers to build, nor the library to run under X11.
struct wl_display;
struct wl_proxy;
struct wl_interface;

struct Wayland {
    wl_display* (*connect)(const char*);
    void (*disconnect)(wl_display*);
    int (*roundtrip)(wl_display*);
    wl_proxy* (*marshalConstructor)(wl_proxy*, std::uint32_t, const wl_interface*, ...);
    int (*addListener)(wl_proxy*, void (**)(void), void*);
    void (*destroy)(wl_proxy*);
    const wl_interface* registryInterface;
};

template <typename F>
bool Find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}

bool Load(Wayland& w) {
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    return library && Find(library, "wl_display_connect", w.connect) &&
           Find(library, "wl_display_disconnect", w.disconnect) &&
           Find(library, "wl_display_roundtrip", w.roundtrip) &&
           Find(library, "wl_proxy_marshal_constructor", w.marshalConstructor) &&
           Find(library, "wl_proxy_add_listener", w.addListener) && Find(library, "wl_proxy_destroy", w.destroy) &&
           (w.registryInterface = static_cast<const wl_interface*>(dlsym(library, "wl_registry_interface")));
}

// wl_registry's events, in the protocol's order.
struct RegistryListener {
    void (*global)(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void (*globalRemove)(void* data, wl_proxy* registry, std::uint32_t name);
};

// mutter's own interface, which only mutter and its forks offer.
constexpr const char* kMutterGlobal = "gtk_shell1";

bool CompositorIsMutter() {
    Wayland w{};
    if (!Load(w)) return false;
    wl_display* display = w.connect(nullptr);
    if (!display) return false;
    constexpr std::uint32_t kGetRegistry = 1;  // wl_display.get_registry
    wl_proxy* registry =
        w.marshalConstructor(reinterpret_cast<wl_proxy*>(display), kGetRegistry, w.registryInterface, nullptr);
    bool found = false;
    static const RegistryListener listener{
        [](void* data, wl_proxy*, std::uint32_t, const char* interface, std::uint32_t) {
            if (std::strcmp(interface, kMutterGlobal) == 0) *static_cast<bool*>(data) = true;
        },
        [](void*, wl_proxy*, std::uint32_t) {}};
    if (registry) {
        w.addListener(registry, reinterpret_cast<void (**)(void)>(const_cast<RegistryListener*>(&listener)), &found);
        w.roundtrip(display);
        w.destroy(registry);
    }
    w.disconnect(display);
    return found;
}

}  // namespace

bool PopupNeedsTouchHeld() {
    static const bool needed = QGuiApplication::platformName() == QLatin1String("wayland") && CompositorIsMutter();
    return needed;
}
