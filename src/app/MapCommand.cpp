/*
 * Draws a map scene from above, as text for the terminal and on request as an SVG picture. RunMap
 * checks the arguments, loads the map, builds its navigation and passes both to MapSvg and
 * MapText. Both renderers take their extent from FrameOf and their ground from Ground, so they
 * agree on which metre is walkable or blocked. The text draws paths and letters into the character
 * rows, while the SVG lays shapes over the coloured ground. North is at the top in both, so z is
 * flipped wherever a row or a y is worked out.
 */
#include "app/MapCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <vector>

#include "app/Files.h"
#include "sim/Tap.h"
#include "engine/DataFile.h"
#include "engine/World.h"
#include "native/FileDataSource.h"

namespace fps::app {

namespace fs = std::filesystem;
using engine::Vector3;
using scenes::MapData;
using scenes::PointData;

namespace {

// One kind of point with its letter in the picture. The points are copied out of the map, so a
// Group stays valid on its own.
struct Group {
    char letter;
    const char* name;
    const char* what;
    std::vector<PointData> points;
};

// Drawn in this order, so the last ones win where two share a metre: the
// player's own spawns stay visible.
std::vector<Group> Groups(const MapData& m) {
    // A kind without points keeps its entry, so every map gives the same twelve groups and the
    // legend shows a count of 0. The single sniper post is wrapped in a list of one.
    return {
        {'O', "SpawnCoinsPickup", "coins", m.SpawnCoinsPickup},
        {'X', "ExplosiveBarrels", "explosive barrels", m.ExplosiveBarrels},
        {'N', "sniperEnemiesPos", "enemies of a sniper level", m.sniperEnemiesPos},
        {'S', "sniperSpawn", "sniper post", {m.sniperSpawn}},
        {'R', "spawnPositionsEnemy", "deathmatch enemy team spawns", m.spawnPositionsEnemy},
        {'F', "spawnPositionsFriend", "deathmatch friendly team spawns", m.spawnPositionsFriend},
        {'T', "TDM_PlayerSpawnPoints", "deathmatch player spawns", m.TDM_PlayerSpawnPoints.spawnPoints},
        {'E', "EnemySpawnPont", "enemy spawns", m.EnemySpawnPont},
        {'C', "CompanionSpawnPoint", "companion spawns", m.CompanionSpawnPoint},
        {'1', "BombArray1", "bomb site 1", m.BombArray1},
        {'2', "BombArray2", "bomb site 2", m.BombArray2},
        {'P', "PlayerSpawnPoint", "player spawns", m.PlayerSpawnPoint},
    };
}

// The floor: the lowest top of any box (roofs are "Ground" too, for landing).
float GroundTop(const MapData& m) {
    // A slab centred at y -0.5 and 1 m high has its top at 0; with a 3 m wall standing on it the
    // result is still 0. A map without boxes also gives 0, not the starting 1e30.
    float top = 1e30f;
    for (const auto& b : m.staticBoxes) top = std::min(top, b.center.y + b.size.y / 2);
    return m.staticBoxes.empty() ? 0 : top;
}

// The picture's frame in whole metres: the boxes, every point and every flight path.
struct Frame {
    // x0 and z0 are the west and south edges; column i covers x from x0 + i up to x0 + i + 1.
    int x0, z0, width, depth;
};

Frame FrameOf(const MapData& m) {
    // These start values are always replaced, since the sniper group holds a point on every map,
    // even one without boxes.
    float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    auto take = [&](Vector3 p) { x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z); };
    for (const auto& b : m.staticBoxes) take(b.center - b.size * 0.5f), take(b.center + b.size * 0.5f);
    for (const auto& g : Groups(m))
        for (const auto& p : g.points) take(p.position);
    for (const auto& h : m.HeliSpawnPoints) {
        take(h.point.position);
        for (const auto& w : h.wayPoint) take(w.position);
    }
    Frame f{int(std::floor(x0)), int(std::floor(z0)), 0, 0};
    // The + 1 counts both end metres: x from -2.5 to 3.0 gives x0 = -3 and width 3 + 3 + 1 = 7, so
    // a point exactly on the edge at 3.0 still has a column.
    f.width = int(std::floor(x1)) - f.x0 + 1;
    f.depth = int(std::floor(z1)) - f.z0 + 1;
    return f;
}

// Draws `c` on the metre holding (x, z); row 0 is the northmost.
void Put(std::vector<std::string>& rows, const Frame& f, float x, float z, char c) {
    // floor and not a plain cast, which rounds towards zero and would put x = -0.5 in metre 0
    // instead of -1. In a frame 10 deep, k = 0 lands in row 9. Anything outside the frame is
    // dropped.
    int i = int(std::floor(x)) - f.x0, k = int(std::floor(z)) - f.z0;
    if (i >= 0 && k >= 0 && i < f.width && k < f.depth) rows[size_t(f.depth - 1 - k)][size_t(i)] = c;
}

// The ground alone, row 0 the northmost: boxes, walkable and kept-clear metres.
std::vector<std::string> Ground(const MapData& m, const engine::NavMeshData& nav, const Frame& f) {
    std::vector<std::string> rows(size_t(f.depth), std::string(size_t(f.width), ' '));
    auto put = [&](float x, float z, char c) { Put(rows, f, x, z, c); };
    const float groundTop = GroundTop(m);
    // Walkable means walkable from the player's first spawn.
    const Vector3 spawn = m.PlayerSpawnPoint.front().position;
    int spawnCell = nav.CellAt(spawn.x, spawn.z);
    // The walkable test comes first, so rectOf and rects are indexed for a walkable cell only. -1
    // stands for no island when the spawn itself is not on walkable ground.
    int island = nav.Walkable(spawnCell) ? nav.rects[size_t(nav.rectOf[size_t(spawnCell)])].island : -1;
    for (int k = 0; k < f.depth; ++k)
        for (int i = 0; i < f.width; ++i) {
            // Each metre is judged by its centre alone: with x0 = -3, column 0 samples x = -2.5. A
            // box that covers part of a metre but not its centre does not mark it.
            float x = float(f.x0 + i) + 0.5f, z = float(f.z0 + k) + 0.5f;
            int cell = nav.CellAt(x, z);
            bool walkable = nav.Walkable(cell);
            bool reached = walkable && nav.rects[size_t(nav.rectOf[size_t(cell)])].island == island;
            char c = reached ? '.' : (walkable ? ':' : ' ');
            for (const auto& b : m.staticBoxes) {
                bool over = std::fabs(x - b.center.x) <= b.size.x / 2 && std::fabs(z - b.center.z) <= b.size.z / 2;
                // A metre reached on foot keeps its '.' even under a box, while ':' and blank ones
                // give way to '#'. The millimetre of slack keeps the floor's own boxes from being
                // drawn as walls through rounding.
                if (over && !reached && b.center.y + b.size.y / 2 > groundTop + 1e-3f) c = '#';
            }
            put(x, z, c);
        }
    return rows;
}

// The ground with the flight paths and every point drawn over it.
std::vector<std::string> Grid(const MapData& m, const engine::NavMeshData& nav, const Frame& f) {
    std::vector<std::string> rows = Ground(m, nav, f);
    auto put = [&](float x, float z, char c) { Put(rows, f, x, z, c); };
    for (const auto& h : m.HeliSpawnPoints) {
        std::vector<Vector3> route{h.point.position};
        for (const auto& w : h.wayPoint) route.push_back(w.position);
        // A looping flight closes on its first waypoint, not on the helicopter's start, so Loop
        // needs at least one waypoint.
        if (h.Loop) route.push_back(h.wayPoint.front().position);
        for (size_t s = 0; s + 1 < route.size(); ++s) {
            // Two samples a metre keep the line unbroken: 3.2 m gives ceil(6.4) = 7 steps, about
            // 0.46 m apart. The minimum of 1 avoids dividing by zero when two points of the route
            // coincide.
            int steps = std::max(1, int(std::ceil(Vector3::Distance(route[s], route[s + 1]) * 2)));
            for (int t = 0; t <= steps; ++t) {
                Vector3 p = Vector3::Lerp(route[s], route[s + 1], float(t) / float(steps));
                put(p.x, p.z, '~');
            }
        }
        // Drawn after its own path, which begins on the same metre and would cover the letter.
        put(h.point.position.x, h.point.position.z, 'H');
    }
    for (const auto& g : Groups(m))
        for (const auto& p : g.points) put(p.position.x, p.position.z, g.letter);
    return rows;
}

std::string Legend(const MapData& m, const Frame& f) {
    std::string out = fmt::format("{} m east to west, {} m north to south; one character a metre, north at the top\n",
                                  f.width, f.depth);
    out += "  #  box above the ground (wall, building, crate)\n";
    out += "  .  walkable, and reached on foot from the first player spawn\n";
    out += "  :  walkable, but not reached from there\n";
    out += "     (blank) kept clear: too near a box for a soldier to stand\n";
    out += "  ~  helicopter path\n";
    out += fmt::format("  H  helicopter start ({})\n", m.HeliSpawnPoints.size());
    auto groups = Groups(m);
    // Reversed from drawing order, so the legend begins with the player spawns, the letter that
    // wins a shared metre.
    std::reverse(groups.begin(), groups.end());
    for (const auto& g : groups) out += fmt::format("  {}  {}: {} ({})\n", g.letter, g.name, g.what, g.points.size());
    return out;
}

// Works a character at a time, so the & of an inserted entity is not escaped again: a<b&c becomes
// a&lt;b&amp;c. Apostrophes pass unchanged, which is fine as long as attributes are written in
// double quotes.
std::string XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Only a regular file is ever replaced (whole, through a temporary file, so an
// older picture stays if the write fails): a device, a pipe or a directory of
// that name is left alone. A link is followed and its target replaced.
bool WriteFileSafely(const fs::path& requested, const std::string& text, std::string& error) {
    fs::path path;
    if (!FollowLinks(requested, path, error)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file";
            return false;
        }
        return ReplaceFile(path, text, &st, error);
    }
    // Only a missing name means a new file; another failure, such as a folder that may not be
    // searched, is reported. errno must be read before any other call can change it.
    if (errno != ENOENT) {
        error = std::strerror(errno);
        return false;
    }
    return ReplaceFile(path, text, nullptr, error);
}

// The parser writes into these fields through references, so the object must outlive the parsing.
// svgOption tells an empty --svg value from one not given.
struct MapOptions {
    std::string name;
    std::string svg;
    CLI::Option* svgOption = nullptr;
};

// The arguments are checked before anything is loaded, and the SVG is written before the text is
// printed, so a failed SVG ends the command with no picture on standard output.
int RunMap(const MapOptions& o, Context& ctx) {
    if (!scenes::IsMapScene(o.name)) {
        // A name is echoed escaped (no control character reaches the terminal)
        // and only as far as a person would read it.
        std::cerr << "fps: map: unknown map " << QuotedPath(o.name)
                  << "; the maps are MapOne, MapTwo, MapThree and MapFour\n";
        return kExitUsage;
    }
    if (o.svgOption && o.svgOption->count() > 0 && o.svg.empty()) {
        std::cerr << "fps: map: --svg needs a file name\n";
        return kExitUsage;
    }
    engine::World w;
    w.SetData(std::make_unique<native::FileDataSource>(ctx.gameData));
    MapData m;
    try {
        m = scenes::LoadMapData(o.name);
    } catch (const engine::DataError& e) {
        std::cerr << "fps: map: " << e.what() << "\n";
        return kExitInput;
    }
    auto nav = BuildMapNavigation(m);
    if (!o.svg.empty()) {
        std::string error;
        if (!WriteFileSafely(o.svg, MapSvg(m, *nav), error)) {
            std::cerr << "fps: map: cannot write " << o.svg << ": " << error << "\n";
            return kExitInput;
        }
    }
    std::cout << MapText(m, *nav);
    // Without the flush a full disk or closed output might show only after the check below, and
    // the command would report success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "fps: map: the picture could not be written to standard output\n";
        return kExitInput;
    }
    return kExitOk;
}

}  // namespace

// Turns each box from centre and size into its two corners: centre (0, 1, 0) with size (4, 2, 4)
// becomes (-2, 0, -2) to (2, 2, 2).
std::shared_ptr<engine::NavMeshData> BuildMapNavigation(const MapData& map) {
    std::vector<engine::Bounds> boxes;
    for (const auto& b : map.staticBoxes) boxes.push_back({b.center - b.size * 0.5f, b.center + b.size * 0.5f});
    // The same settings as the map scenes' surface.
    return engine::NavMeshData::Build(boxes, engine::NavMeshBuildSettings{});
}

std::string MapText(const MapData& m, const engine::NavMeshData& nav) {
    Frame f = FrameOf(m);
    std::string out = m.scene + ": " + m.description + "\n";
    for (const std::string& row : Grid(m, nav, f)) {
        std::string r = row;
        // Trims only the right end, so the columns stay aligned. For an all-blank row
        // find_last_not_of gives npos, and npos + 1 wraps to 0, which erases the whole row.
        r.erase(r.find_last_not_of(' ') + 1);
        out += r + "\n";
    }
    return out + Legend(m, f);
}

std::string MapSvg(const MapData& m, const engine::NavMeshData& nav) {
    Frame f = FrameOf(m);
    constexpr int kScale = 8;  // pixels a metre
    // Ground and not Grid: letters and path marks in the rows would leave holes in the coloured
    // runs, and they are added as shapes further down. Later SVG elements paint over earlier ones,
    // so the order of the blocks below matters.
    auto rows = Ground(m, nav, f);
    // The legend has 7 fixed lines and 12 groups, 19 in all. Their baselines run from 20 to 308
    // pixels below the map, inside the (20 + 2) * 16 = 352 reserved. A new legend line needs this
    // count raised too.
    const int legendLines = 8 + int(Groups(m).size());
    const int w = f.width * kScale, h = f.depth * kScale + (legendLines + 2) * 16;
    auto sx = [&](float x) { return (x - float(f.x0)) * kScale; };
    // SVG y grows downwards, so z is measured from the north edge: with z0 = -5 and depth 10, z =
    // 5 gives 0 and z = -5 gives 80.
    auto sy = [&](float z) { return (float(f.z0 + f.depth) - z) * kScale; };
    std::string out = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" "
        "font-family=\"monospace\" font-size=\"12\">\n<title>{}</title>\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#f4f1ea\"/>\n",
        w, h, w, h, XmlEscape(m.scene));
    // Walkable ground, a run of a row at a time: reached from the first player
    // spawn in green, walkable but cut off (roofs) paler.
    for (size_t k = 0; k < rows.size(); ++k)
        for (size_t i = 0; i < rows[k].size();) {
            char c = rows[k][i];
            if (c != '.' && c != ':') {
                ++i;
                continue;
            }
            // Finds the end of a run of one character: "..::" becomes two rectangles, each 16
            // pixels wide. j ends at least one past i, so the loop always moves on.
            size_t j = i;
            while (j < rows[k].size() && rows[k][j] == c) ++j;
            out += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n", i * kScale,
                               k * kScale, (j - i) * kScale, kScale, c == '.' ? "#cfe3c0" : "#e6ecd9");
            i = j;
        }
    const float groundTop = GroundTop(m);
    for (const auto& b : m.staticBoxes) {
        // The same limit as in Ground, so the floor is not painted as a grey box over the walkable
        // colours.
        if (b.center.y + b.size.y / 2 <= groundTop + 1e-3f) continue;
        // An SVG rectangle starts at its top left corner, here the box's lowest x and highest z.
        out += fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"#6b6b6b\" fill-opacity=\"0.85\"><title>{}</title></rect>\n",
            sx(b.center.x - b.size.x / 2), sy(b.center.z + b.size.z / 2), b.size.x * kScale, b.size.z * kScale,
            XmlEscape(b.name));
    }
    for (const auto& hp : m.HeliSpawnPoints) {
        std::string pts = fmt::format("{},{}", sx(hp.point.position.x), sy(hp.point.position.z));
        for (const auto& wp : hp.wayPoint) pts += fmt::format(" {},{}", sx(wp.position.x), sy(wp.position.z));
        if (hp.Loop) pts += fmt::format(" {},{}", sx(hp.wayPoint.front().position.x), sy(hp.wayPoint.front().position.z));
        out += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"#3a6fb0\" stroke-dasharray=\"6 4\"/>\n", pts);
        // The y of a text is its baseline, so the 4 extra pixels bring the letter's middle near
        // the point.
        out += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#3a6fb0\" text-anchor=\"middle\">H</text>\n",
                           sx(hp.point.position.x), sy(hp.point.position.z) + 4);
    }
    for (const auto& g : Groups(m))
        for (const auto& p : g.points)
            out += fmt::format(
                "<circle cx=\"{}\" cy=\"{}\" r=\"5\" fill=\"#ffffff\" stroke=\"#b03a2e\"/>"
                "<text x=\"{}\" y=\"{}\" fill=\"#b03a2e\" font-size=\"9\" text-anchor=\"middle\">{}</text>\n",
                sx(p.position.x), sy(p.position.z), sx(p.position.x), sy(p.position.z) + 3, g.letter);
    // Starts below the map at the first baseline; each legend line then takes 16 pixels.
    int y = f.depth * kScale + 20;
    std::string legend = Legend(m, f);
    size_t start = 0;
    while (start < legend.size()) {
        // Relies on Legend ending every line with a newline. Without the last one, end would be
        // npos, end + 1 would wrap to 0 and the loop would start over without end.
        size_t end = legend.find('\n', start);
        // xml:space keeps the leading and doubled spaces that line up the legend's columns.
        out += fmt::format("<text x=\"8\" y=\"{}\" xml:space=\"preserve\">{}</text>\n", y,
                           XmlEscape(legend.substr(start, end - start)));
        y += 16;
        start = end + 1;
    }
    return out + "</svg>\n";
}

CommandSetup MapCommand() {
    return [](CLI::App& app, CommandRunner& run) {
        // Shared because this setup returns before the command line is parsed: the copy captured
        // by run keeps the option targets alive until the command has run.
        auto opts = std::make_shared<MapOptions>();
        CLI::App* map = app.add_subcommand("map", "Show a map scene from above as text, and optionally as SVG");
        map->add_option("name", opts->name, "The map scene: MapOne, MapTwo, MapThree or MapFour")->required();
        opts->svgOption = map->add_option("--svg", opts->svg, "Also write the picture as an SVG file");
        run = [opts](Context& ctx) { return RunMap(*opts, ctx); };
    };
}

}  // namespace fps::app
