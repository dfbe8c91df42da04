#!/usr/bin/env python3
"""Writes data/layout/*.json: where every widget of the menu and the map
scenes sits, for an upright phone (390 x 844 canvas units) and one on its side
(844 x 390). Positions are measured from the top of the canvas here, as a
designer reads a screen, and written as the anchors, pivots and offsets the
game reads (y up, from the parent's bottom left).

    python3 data/tools/make_layout.py        # from the repository's root
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "layout")
CANVAS = {"path": "Canvas", "referenceResolution": [390, 844], "match": 0.5}


def top(x0, x1, y, h, dx0=0.0, dx1=0.0):
    """A band `h` high whose top is `y` below the parent's top, from fraction x0
    to x1 of the parent's width, inset by dx0 on the left and dx1 on the right."""
    return {"anchorMin": [x0, 1], "anchorMax": [x1, 1], "pivot": [0.5, 1],
            "sizeDelta": [-(dx0 + dx1), h], "anchoredPosition": [(dx0 - dx1) / 2, -y]}


def bottom(x0, x1, y, h, dx0=0.0, dx1=0.0):
    """As top(), with `y` the band's bottom above the parent's bottom."""
    return {"anchorMin": [x0, 0], "anchorMax": [x1, 0], "pivot": [0.5, 0],
            "sizeDelta": [-(dx0 + dx1), h], "anchoredPosition": [(dx0 - dx1) / 2, y]}


def box(ax, ay, w, h, x=0.0, y=0.0, pivot=None):
    """A box of w x h pinned to the point (ax, ay) of the parent (fractions, y up)."""
    return {"anchor": [ax, ay], "pivot": pivot or [ax, ay], "sizeDelta": [w, h], "anchoredPosition": [x, y]}


def fill(left=0.0, right=0.0, top_=0.0, bottom_=0.0):
    """Stretches over the parent, inset on each side."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [-(left + right), -(top_ + bottom_)], "anchoredPosition": [(left - right) / 2, (bottom_ - top_) / 2]}


def both(portrait, landscape, **extra):
    r = dict(portrait)
    if landscape is not None:
        r["landscape"] = landscape
    r.update(extra)
    return r


def grid(paths, cols, y, h, gap, x0=0.0, x1=1.0, margin=8.0):
    """Places `paths` in rows of `cols` equal cells from `y` down, each `h` high,
    `gap` apart, across fractions x0..x1 of the parent."""
    out = {}
    for i, p in enumerate(paths):
        col, row = i % cols, i // cols
        a = x0 + (x1 - x0) * col / cols
        b = x0 + (x1 - x0) * (col + 1) / cols
        out[p] = top(a, b, y + row * (h + gap), h, margin if col == 0 else gap / 2,
                     margin if col == cols - 1 else gap / 2)
    return out


def merge(portrait, landscape):
    return {p: both(portrait[p], landscape[p]) for p in portrait}


def write(name, doc):
    """One entry a line, so a change to a widget is a change to its line."""
    lines = ["{"]
    sections = [k for k in ("canvases", "rects", "groups") if k in doc]
    for si, key in enumerate(sections):
        value = doc[key]
        end = "," if si < len(sections) - 1 else ""
        if isinstance(value, list):
            lines.append(' "%s": [' % key)
            lines += ["  " + json.dumps(v) + ("," if i < len(value) - 1 else "") for i, v in enumerate(value)]
            lines.append(" ]" + end)
        else:
            lines.append(' "%s": {' % key)
            items = list(value.items())
            lines += ["  %s: %s%s" % (json.dumps(k), json.dumps(v), "," if i < len(items) - 1 else "")
                      for i, (k, v) in enumerate(items)]
            lines.append(" }" + end)
    lines.append("}")
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- the menu's home tab

def menu_home():
    home = "Canvas/MainMenuPanel/"
    rects = {
        home + "TopBarAvatar": box(0, 1, 52, 52, 8, -6),
        home + "CharacterName": both(box(0, 1, 150, 26, 68, -8), None, align="left", fontSize=18),
        home + "CoinsText": both(box(1, 1, 120, 24, -8, -6), None, align="right", fontSize=18),
        home + "MedKitsText": both(box(1, 1, 120, 24, -8, -34), None, align="right", fontSize=16),
        "Canvas/DailyRewardPanel": both(top(0, 1, 68, 52, 8, 8), top(0.25, 0.75, 60, 46)),
        "Canvas/DailyRewardPanel/MessageText": both(fill(8, 120, 4, 4), None, align="left"),
        "Canvas/DailyRewardPanel/ClaimBtn": box(1, 0.5, 104, 40, -6, 0),
    }
    buttons = ["FreeCoinsBtn", "ProfileBtn", "SettingsBtn", "LeaderboardBtn", "AchievementsBtn",
               "RateUsBtn", "PrivacyBtn", "MoreGamesBtn", "StoreBtn", "OutfitsBtn"]
    rects.update(merge(grid([home + b for b in buttons], 2, 130, 46, 12),
                       grid([home + b for b in buttons], 5, 112, 40, 8)))
    # The promotion's items and the strip of the maker's games, one cell each.
    promo = [home + "PromotionPanel/Item%d" % i for i in range(3)]
    stars = [home + "PromotionPanel/Star%d" % i for i in range(3)]
    games = [home + "MoreGames/Game%d" % i for i in range(3)]
    rects[home + "PromotionPanel"] = both(top(0, 1, 430, 120), top(0, 0.5, 206, 62))
    rects[home + "MoreGames"] = both(top(0, 1, 560, 80), top(0.5, 1, 206, 62))
    rects.update(merge(grid(promo, 3, 40, 80, 16), grid(promo, 3, 16, 46, 10)))
    rects.update(merge(grid(stars, 3, 0, 32, 40), grid(stars, 3, 0, 14, 60)))
    rects.update(merge(grid(games, 3, 4, 72, 20, 0.1, 0.9), grid(games, 3, 4, 54, 16, 0.15, 0.85)))
    rects["Canvas/BtnStart"] = both(box(0.5, 0, 220, 64, 0, 82), box(0.5, 0, 200, 50, 0, 62),
                                    fontSize=28)
    nav = ["Canvas/NavBar/" + b for b in ["HomeBtn", "GunsBtn", "MapBtn", "LevelsBtn"]]
    rects["Canvas/NavBar"] = both(bottom(0, 1, 0, 64), bottom(0, 1, 0, 52))
    rects.update(merge(grid(nav, 4, 6, 52, 8), grid(nav, 4, 4, 44, 8)))
    # Notices and the loading display sit over the middle of the screen.
    rects["Canvas/RewardedComplete"] = both(box(0.5, 0.5, 300, 60), None, fontSize=22)
    rects["Canvas/RewardedUnavailable"] = both(box(0.5, 0.5, 300, 60), None, fontSize=22)
    for dialog in ["Canvas/LoadingDialog", "Canvas/TDMLobby/LoadingDialogueTDM"]:
        rects[dialog] = fill()
        rects[dialog + "/LoadingBar"] = box(0.5, 0.5, 300, 20, 0, -20)
        rects[dialog + "/LoadingText"] = box(0.5, 0.5, 300, 30, 0, 16)
    rects["Canvas/UIBlocker"] = fill()
    write("menu_home", {"canvases": [CANVAS], "rects": rects})


def main():
    menu_home()


if __name__ == "__main__":
    main()
