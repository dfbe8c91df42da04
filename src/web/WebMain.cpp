// The module's C functions: what the page calls through ccall / cwrap. Only
// the browser's calls are here (its storage, its clock); the rest is the
// natively tested code of web/core (the game host, the page's reader of the
// world) and of scenes (the UI snapshot and its presses).
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "packages/touch/TouchInput.h"
#include "scenes/LayoutSnapshot.h"
#include "web/core/PageReader.h"
#include "web/core/WebGame.h"

// localStorage, through try/catch: a browser in private mode throws on
// access, and a full one on a write. A read's text is handed over in memory
// the caller frees; *failed is set, and the error text returned, on a refusal.
EM_JS(char*, fps_js_storage_get, (const char* key, int* failed), {
    var text;
    try {
        var v = globalThis.localStorage.getItem(UTF8ToString(key));
        HEAP32[failed >> 2] = 0;
        if (v === null) return 0;
        text = v;
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        text = String((e && e.message) || e || "the storage cannot be read");
    }
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

EM_JS(char*, fps_js_storage_set, (const char* key, const char* value), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        var text = String((e && e.message) || e || "the storage refused the write");
        var n = lengthBytesUTF8(text) + 1;
        var p = _malloc(n);
        stringToUTF8(text, p, n);
        return p;
    }
});

namespace {

class LocalStorage : public web::KeyValueStorage {
public:
    bool Get(const std::string& key, std::optional<std::string>& value, std::string& error) override {
        int failed = 0;
        char* text = fps_js_storage_get(key.c_str(), &failed);
        value.reset();
        if (failed) error = text ? text : "the storage cannot be read";
        else if (text) value = std::string(text);
        std::free(text);
        return !failed;
    }
    bool Set(const std::string& key, const std::string& value, std::string& error) override {
        char* text = fps_js_storage_set(key.c_str(), value.c_str());
        if (!text) return true;
        error = text;
        std::free(text);
        return false;
    }
};

struct ModuleState {
    std::unique_ptr<web::WebGame> game;
    // What the page reads of the world, made again for each world the game
    // runs (a sim starts the game again), since it keeps what it saw of one.
    std::unique_ptr<web::PageReader> reader;
    int readerWorld = 0;  // the game's worldSerial it reads
    std::string lastError;
    int cssWidth = 390, cssHeight = 844;
    const float noCamera[16] = {};
    std::string ui, urls, storage, storageNote, sim;
};

ModuleState& Module() {
    static ModuleState m;
    return m;
}

engine::World* RunningWorld() {
    ModuleState& m = Module();
    if (!m.game || !m.game->booted()) return nullptr;
    m.game->world().MakeCurrent();
    return &m.game->world();
}

// The page's reader of the running (current) world; null before the game
// runs, or when the view's settings (data/view.json) do not read, which boot
// reports.
web::PageReader* Reader() {
    ModuleState& m = Module();
    if (m.readerWorld != m.game->worldSerial()) {
        m.reader.reset();
        m.readerWorld = m.game->worldSerial();
        try {
            m.reader = std::make_unique<web::PageReader>(web::LoadViewSettings());
        } catch (const std::exception& e) {
            m.lastError = e.what();
        }
    }
    return m.reader.get();
}

// A game on the browser's storage, in place of any before it.
void NewGame(engine::MemoryDataSource data) {
    ModuleState& m = Module();
    m.reader.reset();
    m.readerWorld = 0;
    m.game = std::make_unique<web::WebGame>(std::make_unique<LocalStorage>(), std::move(data));
}

engine::Date LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string JsonError(const std::string& s) {
    return nlohmann::json{{"error", s}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int fps_boot(double seed) {
    ModuleState& m = Module();
    if (m.game && m.game->booted()) {
        m.lastError = "the game is running already";
        return 1;
    }
    engine::MemoryDataSource data;
    std::string error;
    if (!web::ReadDataTree("/data", data, error)) {
        m.lastError = error;
        return 2;
    }
    NewGame(std::move(data));
    const auto result = m.game->Boot(seed, LocalToday(), error);
    if (result != web::WebGame::kBooted) {
        m.lastError = error;
        if (result == web::WebGame::kBootFailed) m.game.reset();
        return result;
    }
    m.lastError.clear();
    if (!Reader()) {
        m.game.reset();
        return 2;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* fps_last_error() { return Module().lastError.c_str(); }

EMSCRIPTEN_KEEPALIVE int fps_advance(double nowMs) {
    ModuleState& m = Module();
    if (!RunningWorld()) return 0;
    return m.game->Advance(nowMs, [] { return emscripten_get_now(); });
}

EMSCRIPTEN_KEEPALIVE double fps_step_ms() {
    ModuleState& m = Module();
    return m.game ? m.game->stepMs() : 0.0;
}

EMSCRIPTEN_KEEPALIVE void fps_set_viewport(int cssWidth, int cssHeight) {
    ModuleState& m = Module();
    m.cssWidth = cssWidth > 0 ? cssWidth : 1;
    m.cssHeight = cssHeight > 0 ? cssHeight : 1;
}

EMSCRIPTEN_KEEPALIVE const float* fps_view() {
    engine::World* w = RunningWorld();
    web::PageReader* r = w ? Reader() : nullptr;
    if (!r) return nullptr;
    r->FillView(*w);
    return r->view();
}

EMSCRIPTEN_KEEPALIVE int fps_view_count() {
    ModuleState& m = Module();
    return m.reader && RunningWorld() && m.game->worldSerial() == m.readerWorld ? m.reader->viewCount() : 0;
}

EMSCRIPTEN_KEEPALIVE const float* fps_camera() {
    engine::World* w = RunningWorld();
    web::PageReader* r = w ? Reader() : nullptr;
    return r ? r->Camera(*w) : Module().noCamera;
}

EMSCRIPTEN_KEEPALIVE const char* fps_ui() {
    ModuleState& m = Module();
    engine::World* w = RunningWorld();
    m.ui = w ? scenes::UiSnapshotJson(*w, {float(m.cssWidth), float(m.cssHeight)}) : R"({"w":0,"h":0,"widgets":[]})";
    return m.ui.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fps_env() {
    engine::World* w = RunningWorld();
    web::PageReader* r = w ? Reader() : nullptr;
    return r ? r->Environment(*w).c_str() : "{}";
}

EMSCRIPTEN_KEEPALIVE const char* fps_sounds() {
    engine::World* w = RunningWorld();
    web::PageReader* r = w ? Reader() : nullptr;
    return r ? r->Sounds(*w).c_str() : "[]";
}

EMSCRIPTEN_KEEPALIVE const char* fps_take_urls() {
    ModuleState& m = Module();
    nlohmann::json urls = nlohmann::json::array();
    if (engine::World* w = RunningWorld())
        for (const std::string& u : w->app().TakeOpenedUrls()) urls.push_back(u);
    m.urls = urls.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return m.urls.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fps_storage_status() {
    ModuleState& m = Module();
    m.storage = m.game ? m.game->StorageStatus() : "";
    return m.storage.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fps_storage_note() {
    ModuleState& m = Module();
    m.storageNote = m.game ? m.game->StorageNote() : "";
    return m.storageNote.c_str();
}

EMSCRIPTEN_KEEPALIVE void fps_axis(const char* name, float value) {
    // A value that is no number would turn the view into no direction at all.
    if (!RunningWorld() || !name || !std::isfinite(value)) return;
    if (touch::TouchInput* controls = touch::TouchInput::current()) controls->SetAxis(name, value);
}

EMSCRIPTEN_KEEPALIVE void fps_button(const char* name, int held) {
    if (!RunningWorld() || !name) return;
    if (touch::TouchInput* controls = touch::TouchInput::current()) controls->SetButton(name, held != 0);
}

EMSCRIPTEN_KEEPALIVE int fps_press(int instanceId) {
    engine::World* w = RunningWorld();
    return w && instanceId > 0 && scenes::UiPress(*w, uint32_t(instanceId)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int fps_set_value(int instanceId, float v) {
    engine::World* w = RunningWorld();
    return w && instanceId > 0 && scenes::UiSetValue(*w, uint32_t(instanceId), v) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int fps_set_text(int instanceId, const char* text, int endEdit) {
    engine::World* w = RunningWorld();
    return w && instanceId > 0 && text && scenes::UiSetText(*w, uint32_t(instanceId), text, endEdit != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void fps_autopilot(int on, const char* skill) {
    ModuleState& m = Module();
    if (!RunningWorld()) return;
    std::string error;
    if (!m.game->SetAutopilot(on != 0, skill ? skill : "normal", error)) m.lastError = error;
}

EMSCRIPTEN_KEEPALIVE const char* fps_state() {
    engine::World* w = RunningWorld();
    web::PageReader* r = w ? Reader() : nullptr;
    return r ? r->State(*w).c_str() : "{}";
}

EMSCRIPTEN_KEEPALIVE const char* fps_sim(const char* argsJson) {
    ModuleState& m = Module();
    if (!m.game) {
        // The sim needs the bundled data only, not a running game.
        engine::MemoryDataSource data;
        std::string error;
        if (!web::ReadDataTree("/data", data, error)) return (m.sim = JsonError(error)).c_str();
        NewGame(std::move(data));
    }
    m.sim = m.game->Sim(argsJson ? argsJson : "", LocalToday());
    return m.sim.c_str();
}

}  // extern "C"
