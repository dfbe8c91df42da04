#pragma once
// Our games-service client: sign-in, leaderboards keeping each board's best
// score, achievements unlocked by progress. The service keeps what it was told
// in a small state (best score per board, progress per achievement) that it
// hands to a store the program plugs in; the service never touches a file, the
// native build keeps the state in a file of the data folder.
//
// One process-wide object, like the platform client it stands for. Reports
// made while nobody is signed in (or before the service is initialised and
// activated) are lost, as the game expects of the real thing: the callback
// says false and nothing is kept.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gameservices {

// The client configuration. The game builds the default one and sets nothing.
struct ClientConfiguration {
    bool operator==(const ClientConfiguration&) const = default;
    static ClientConfiguration Default() { return {}; }
};

// When the sign-in prompt may be shown.
enum class SignInInteractivity {
    CanPromptAlways,  // every time the player is not signed in
    CanPromptOnce,    // only until the player has answered it once in this run
    NoPrompt,         // never: a silent sign-in only
};

enum class SignInStatus { Success, Canceled, UiSignInRequired, NotInitialized };

// What the service remembers for the player.
struct ServiceState {
    std::map<std::string, int64_t> leaderboards;  // board id -> best score
    std::map<std::string, double> achievements;   // achievement id -> progress, 0..100
    bool operator==(const ServiceState&) const = default;
};

// Where the state is kept. Failures are the store's to report: a report the
// store could not keep is still kept for this run.
class StateStore {
public:
    virtual ~StateStore() = default;
    // Called once, when the service is initialised.
    virtual ServiceState Load() = 0;
    virtual void Save(const ServiceState& state) = 0;
};

// The service's own screens, shown over the game.
enum class Screen { None, Leaderboards, Achievements };

class PlayServices {
public:
    static constexpr double kComplete = 100.0;

    static PlayServices& Get();
    // A fresh start for tests and for each world of a process: not
    // initialised, signed out, nothing loaded. The store stays plugged in: it
    // is the program's wiring, like its data folder.
    static void Reset();

    void SetStore(std::shared_ptr<StateStore> store) { store_ = std::move(store); }
    const std::shared_ptr<StateStore>& store() const { return store_; }

    // The player's answer to the sign-in prompt (a stand-in for the device's
    // dialog): true accepts, false cancels. Accepting is the default.
    void SetPromptAnswer(bool accept) { promptAnswer_ = accept; }

    // Loads the kept state. A second call does nothing.
    void InitializeInstance(const ClientConfiguration& config);
    void DebugLogEnabled(bool on) { debugLog_ = on; }
    // Makes this service the program's social platform: reports go to it from now on.
    void Activate();

    void Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> callback = {});
    void SignOut();

    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    // The game comes back from the service's screen.
    void CloseUI() { screen_ = Screen::None; }

    // Keeps `score` when it beats the board's best. Callback: whether the report was taken.
    void ReportScore(int64_t score, std::string_view board, std::function<void(bool)> callback = {});
    // Progress 0..100 on an achievement; 100 unlocks it. Progress never goes back.
    void ReportProgress(std::string_view achievement, double progress, std::function<void(bool)> callback = {});

    bool isInitialized() const { return initialized_; }
    bool isActivated() const { return activated_; }
    bool isDebugLogEnabled() const { return debugLog_; }
    bool isAuthenticated() const { return authenticated_; }
    // Times the sign-in prompt was put in front of the player this run.
    int promptsShown() const { return promptsShown_; }
    Screen screen() const { return screen_; }
    const ServiceState& state() const { return state_; }
    bool isUnlocked(std::string_view achievement) const;

private:
    bool ready() const { return initialized_ && activated_ && authenticated_; }
    void log(const std::string& line) const;
    void save();
    // A better score is written when the frame step ends (why: at the definition).
    void saveAtFrameEnd();
    void writeQueued();
    bool saveQueued_ = false;

    std::shared_ptr<StateStore> store_;
    bool promptAnswer_ = true;
    bool initialized_ = false;
    bool activated_ = false;
    bool debugLog_ = false;
    bool authenticated_ = false;
    bool promptAnswered_ = false;
    int promptsShown_ = 0;
    Screen screen_ = Screen::None;
    ServiceState state_;
};

}  // namespace gameservices
