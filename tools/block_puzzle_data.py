#!/usr/bin/env python3
"""Writes the block puzzle's designer data and scene templates.

- assets/Config/BlockSet/<i>.json: the catalogue of shapes (quarter-turned variants are shapes of their
  own; the game mirrors shapes itself).
- assets/Config/BlockDifficulty/Profiles.json: the difficulty profiles, stretch by stretch.
- assets/Config/FTUE/Common.json: the tutorial script.
- assets/Prefabs/Block/Block.json, ClearFlash.json, assets/Prefabs/Game/MiniGameBlockPuzzleSceneRoot.json:
  the placed block, the glow of a cleared cell and the play scene (board, offer, dragged and highlight pieces).
- assets/UI/UIMiniGameBlockPuzzle.json, assets/UI/UIMiniGameBlockFTUECommon.json: the window and the
  tutorial's overlay.

Run from anywhere after changing a value: python3 tools/block_puzzle_data.py. The tuning is checked with
the seeded bot: build/release/bench/BlockTuningBot.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
CELL = 64

# ---------------------------------------------------------------------------------------------------
# Catalogue: each shape as rows of '#' (top row first), drawn from the top-left of the 5 by 5 matrix.
SHAPES = [
    ("dot", ["#"]),
    ("pair_h", ["##"]),
    ("pair_v", ["#", "#"]),
    ("bar3_h", ["###"]),
    ("bar3_v", ["#", "#", "#"]),
    ("bar4_h", ["####"]),
    ("bar4_v", ["#", "#", "#", "#"]),
    ("bar5_h", ["#####"]),
    ("bar5_v", ["#", "#", "#", "#", "#"]),
    ("square2", ["##", "##"]),
    ("square3", ["###", "###", "###"]),
    ("corner3", ["##", "#."]),
    ("corner5", ["###", "#..", "#.."]),
    ("l4_v", ["#.", "#.", "##"]),
    ("l4_h", ["###", "#.."]),
    ("t4_h", ["###", ".#."]),
    ("t4_v", ["#.", "##", "#."]),
    ("s4_h", [".##", "##."]),
    ("s4_v", ["#.", "##", ".#"]),
    ("rect23_h", ["###", "###"]),
    ("rect23_v", ["##", "##", "##"]),
    ("diag2", ["#.", ".#"]),
    ("diag3", ["#..", ".#.", "..#"]),
    ("plus", [".#.", "###", ".#."]),
    ("u_h", ["#.#", "###"]),
    ("u_v", ["##", "#.", "##"]),
    ("t5_h", ["###", ".#.", ".#."]),
    ("t5_v", ["#..", "###", "#.."]),
    ("l5_v", ["#.", "#.", "#.", "##"]),
    ("l5_h", ["####", "#..."]),
    ("p5_v", ["##", "##", "#."]),
    ("p5_h", ["###", ".##"]),
    ("w5", ["#..", "##.", ".##"]),
    ("bar2_gap", ["#.#"]),
]
INDEX = {name: i for i, (name, _) in enumerate(SHAPES)}

SMALL = ["dot", "pair_h", "pair_v", "bar3_h", "bar3_v", "square2", "corner3", "diag2"]
MEDIUM = ["bar4_h", "bar4_v", "l4_v", "l4_h", "t4_h", "t4_v", "s4_h", "s4_v", "diag3", "bar2_gap"]
LARGE = ["bar5_h", "bar5_v", "square3", "corner5", "rect23_h", "rect23_v", "plus", "u_h", "u_v", "t5_h",
         "t5_v", "l5_v", "l5_h", "p5_v", "p5_h", "w5"]


def rate(small, medium, large, extra=None):
    """Weights over the catalogue: one weight for every shape of a size class, then single overrides."""
    w = [0] * len(SHAPES)
    for names, v in ((SMALL, small), (MEDIUM, medium), (LARGE, large)):
        for n in names:
            w[INDEX[n]] = v
    for n, v in (extra or {}).items():
        w[INDEX[n]] = v
    return {"rate": w}


# Each profile starts gentle and tightens stretch by stretch; the last stretch serves every later round.
# Later profiles give fewer small pieces and more large ones (checked by the tuning bot).
PROFILES = [
    [  # relaxed
        (3, rate(10, 4, 1)),
        (5, rate(8, 5, 2)),
        (8, rate(6, 5, 3, {"diag3": 1, "w5": 1})),
        (0, rate(5, 5, 4, {"diag3": 2, "w5": 2})),
    ],
    [  # steady
        (2, rate(8, 5, 2)),
        (4, rate(6, 5, 4)),
        (6, rate(4, 5, 5)),
        (0, rate(3, 5, 6)),
    ],
    [  # tough
        (1, rate(6, 5, 4)),
        (3, rate(4, 5, 6)),
        (4, rate(2, 5, 8)),
        (0, rate(1, 4, 9, {"square3": 12, "bar5_h": 11, "bar5_v": 11})),
    ],
]


def shape_record(rows):
    lines = []
    for y in range(5):
        row = rows[y] if y < len(rows) else ""
        lines.append([x < len(row) and row[x] == "#" for x in range(5)])
    return {"line%d" % y: lines[y] for y in range(5)}


# ---------------------------------------------------------------------------------------------------
# Tutorial: boards as 9 rows of 9 ('#' occupied), pieces as 5 rows of 5 laid out around the centre (2, 2).
BAR3_H = [".....", ".....", ".###.", ".....", "....."]
BAR3_V = [".....", "..#..", "..#..", "..#..", "....."]
EMPTY_ROW = "........."
TUTORIAL = [
    {
        "hint": "Drag the piece from below onto the board and let go where the arrow points.",
        "board": [EMPTY_ROW] * 9,
        "piece": BAR3_H,
        "target": (4, 4),
    },
    {
        "hint": "A full row is cleared. Fill the gap in the bottom row.",
        "board": [EMPTY_ROW] * 8 + ["###...###"],
        "piece": BAR3_H,
        "target": (4, 8),
    },
    {
        "hint": "A full 3 x 3 square is cleared as well. Fill the middle square.",
        "board": [EMPTY_ROW] * 3 + ["...#.#...", "...#.#...", "...#.#..."] + [EMPTY_ROW] * 3,
        "piece": BAR3_V,
        "target": (4, 4),
    },
    {
        "hint": "Clear a row and a square with one piece, and keep clearing move after move, for bonus points!",
        "board": ["......###", "......###", "######...", EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW,
                  EMPTY_ROW, EMPTY_ROW],
        "piece": BAR3_H,
        "target": (7, 2),
    },
]


def tutorial_record():
    steps = []
    for s in TUTORIAL:
        steps.append({
            "initGameArea": {"line": [{"data": [c == "#" for c in row]} for row in s["board"]]},
            "placePosition": {"x": s["target"][0], "y": s["target"][1]},
            "blockSet": {"line": [{"data": [c == "#" for c in row]} for row in s["piece"]]},
            "hint": s["hint"],
        })
    return {"steps": steps}


# ---------------------------------------------------------------------------------------------------
# Play scene. World units are play units: a board cell is 64, the board origin is the centre of cell (4, 4).
OFFER_Y = -430
OFFER_X = 200
OFFER_SCALE = 0.5


def sprite(name, order, size=CELL):
    return {"type": "SpriteRenderer", "sprite": "Block/" + name, "size": [size, size], "sortingOrder": order}


def piece_node(name, cell_sprite, order, active=True, pos=(0, 0), scale=1.0, collider=False):
    lines = []
    for y in range(5):
        cells = [{"name": "cell%d" % x, "active": False, "pos": [CELL * (x - 2), CELL * (2 - y)],
                  "components": [sprite(cell_sprite, order)]} for x in range(5)]
        lines.append({"name": "line%d" % y, "children": cells})
    comps = [{"type": "BlockSet", "spriteSortingOrder": order}]
    if collider:
        comps.append({"type": "BoxCollider2D", "size": [380, 380]})
    return {"name": name, "active": active, "pos": list(pos), "scale": [scale, scale], "components": comps,
            "children": lines}


def play_scene():
    subs = []
    for s in range(9):
        sx, sy = s % 3, s // 3
        shade = "cell_light" if (sx + sy) % 2 == 0 else "cell_dark"
        cells = []
        for k in range(9):
            i, j = k % 3, k // 3
            cells.append({"name": "grid%d" % k, "pos": [CELL * (i - 1), CELL * (1 - j)],
                          "components": [{"type": "BlockGrid"}, sprite(shade, 0)]})
        cx, cy = 3 * sx + 1, 3 * sy + 1
        subs.append({"name": "subArea%d" % s, "pos": [CELL * (cx - 4), CELL * (4 - cy)],
                     "components": [{"type": "BlockSubArea"}], "children": cells})
    board = {
        "name": "gameArea",
        "components": [{"type": "BlockArea", "blockSubAreas": ["gameArea/subArea%d" % s for s in range(9)]}],
        "children": subs,
    }
    offer = {
        "name": "refreshArea",
        "pos": [0, OFFER_Y],
        "components": [{"type": "RefreshArea",
                        "blockSets": ["refreshArea/slot%d" % i for i in range(3)]}],
        "children": [piece_node("slot%d" % i, "block", 2, pos=(OFFER_X * (i - 1), 0), scale=OFFER_SCALE,
                                collider=True) for i in range(3)],
    }
    return {
        "components": [
            {"type": "GameLogic", "gameArea": "gameArea", "blockArea": "gameArea",
             "refreshArea": "refreshArea", "gameScore": ""},
            {"type": "GameScore"},
            {"type": "GameOperation", "highLightBlockSet": "highLight", "dragingBlockSet": "dragRoot/draging",
             "dragRoot": "dragRoot", "isEdit": False},
        ],
        "children": [
            board,
            offer,
            piece_node("highLight", "ghost", 3, active=False),
            {"name": "dragRoot", "children": [piece_node("draging", "block", 10, active=False)]},
        ],
    }


def block_prefab():
    return {"components": [{"type": "BlockBlock"}, sprite("block", 1)]}


def flash_prefab():
    return {"components": [sprite("flash", 4), {"type": "BlockClearFlash", "duration": 0.4}]}


# ---------------------------------------------------------------------------------------------------
# The window. Layout units; the play scene is drawn at PLAY_SCALE of them.
PLAY_SCALE = 0.625
WIN_W, WIN_H = 404, 612
BOARD_Y = 262                      # the board's centre below the window's top edge
BOARD_SIDE = 9 * CELL * PLAY_SCALE  # 360
OFFER_CY = BOARD_Y - OFFER_Y * PLAY_SCALE


def rect(preset=None, pos=None, size=None, **kw):
    r = {}
    if preset:
        r["preset"] = preset
    if pos is not None:
        r["pos"] = list(pos)
    if size is not None:
        r["size"] = list(size)
    r.update(kw)
    return r


def label(text, size=13, **kw):
    c = {"type": "Label", "text": text, "size": size}
    c.update(kw)
    return c


def centred(name, y, size, components, children=None, active=True):
    n = {"name": name, "active": active,
         "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5], "pos": [0, y],
                  "size": list(size)},
         "components": components}
    if children:
        n["children"] = children
    return n


def push_button(name, handler, text, r, bold=False):
    return {"name": name, "include": "UI/Parts/PushButton", "rect": r,
            "set": {"": {"Button": {"onClick": handler}}, "label": {"Label": {"text": text, "bold": bold}}}}


def field(name, caption, x, width):
    return [
        {"name": name + "Caption", "rect": rect("top-left", (x, 36), (44, 24)),
         "components": [label(caption, 13, valign="middle", bold=True)]},
        {"name": name + "Field", "include": "UI/Parts/SunkenField", "rect": rect("top-left", (x + 44, 36), (width, 24)),
         "set": {"text": {"name": name, "Label": {"text": "0", "align": "right", "size": 14, "bold": True}}}},
    ]


def window():
    board_frame = centred("boardFrame", BOARD_Y, (BOARD_SIDE + 8, BOARD_SIDE + 8),
                          [{"type": "Bevel", "style": "sunken", "face": "#808080", "raycastTarget": False}])
    offer_frame = centred("offerFrame", OFFER_CY, (BOARD_SIDE + 8, 128),
                          [{"type": "Bevel", "style": "etched", "raycastTarget": False}])
    play_area = centred("playArea", BOARD_Y, (2, 2), [])
    game_mask = centred("gameAreaMask", BOARD_Y, (BOARD_SIDE + 8, BOARD_SIDE + 8),
                        [{"type": "Image", "color": "#000000a8"}], active=False,
                        children=[{"name": "gameOverText", "rect": rect("top-stretch", (0, 96), (0, 40)),
                                   "components": [label("GAME OVER", 30, bold=True, color="#ffff00",
                                                        align="center", valign="middle")]}])
    offer_mask = centred("refreshAreaMask", OFFER_CY, (BOARD_SIDE + 8, 128),
                         [{"type": "Image", "color": "#000000a8"}], active=False)
    restart = centred("restartBtnCanvas", BOARD_Y + 40, (240, 90), [], active=False, children=[
        push_button("OnRestart", "UIMiniGameBlockPuzzle.OnRestart", "Restart", rect("top", (0, 0), (200, 30)), True),
        push_button("OnFailWatchADRestartBtn", "UIMiniGameBlockPuzzle.OnFailWatchADRestartBtn",
                    "Watch an ad to go on", rect("top", (0, 44), (200, 30))),
    ])
    refresh = centred("watchADRefreshArea", BOARD_Y + BOARD_SIDE / 2 + 14, (BOARD_SIDE + 8, 24),
                      [{"type": "Image", "color": "#ffffe1"}], active=False, children=[
        {"name": "border", "rect": rect("stretch"), "components": [{"type": "Bevel", "style": "thin-sunken", "raycastTarget": False}]},
        {"name": "text", "rect": rect("stretch", offsets=[6, 0, 150, 0]),
         "components": [label("A piece has no room.", 12, valign="middle")]},
        push_button("OnWatchADRefreshBtn", "UIMiniGameBlockPuzzle.OnWatchADRefreshBtn", "New pieces (ad)",
                    rect("right", (-3, 0), (140, 20))),
    ])
    loading = {"name": "netLoadingArea", "active": False, "rect": rect("stretch", offsets=[4, 26, 4, 4]),
               "components": [{"type": "Image", "color": "#000000c0"}],
               "children": [{"name": "text", "rect": rect("stretch"),
                             "components": [label("Loading the ad...", 18, bold=True, color="#ffffff",
                                                  align="center", valign="middle")]}]}
    children = field("score", "Score", 10, 80) + field("highestScore", "Best", 146, 80) + [
        push_button("OnFullVersionBtn", "UIMiniGameBlockPuzzle.OnFullVersionBtn", "Full version",
                    rect("top-right", (-10, 35), (104, 26))),
        board_frame, offer_frame, play_area, refresh, game_mask, offer_mask, restart,
        {"name": "BlockGame", "components": [
            {"type": "BlockGame", "gameRecord": "BlockGame"},
            {"type": "GameRecord"},
            {"type": "BlockConfigGlobal", "totalRandSetCount": len(SHAPES)},
            {"type": "GameDifficulty", "dynamicDifficultyData": "Config/BlockDifficulty/Profiles"},
        ]},
        loading,
    ]
    # Paths in the including template are read from its root; the play scene draws at playArea.
    return {
        "include": "UI/Parts/Window",
        "rect": rect("top", (0, 24), (WIN_W, WIN_H)),
        "components": [{
            "type": "UIMiniGameBlockPuzzle",
            "score": "scoreField/score", "highestScore": "highestScoreField/highestScore",
            "gameAreaMask": "gameAreaMask", "refreshAreaMask": "refreshAreaMask",
            "watchADRefreshBtn": "watchADRefreshArea/OnWatchADRefreshBtn", "watchADRefreshArea": "watchADRefreshArea",
            "restartBtnCanvas": "restartBtnCanvas",
            "failWatchADRefreshBtn": "restartBtnCanvas/OnFailWatchADRestartBtn",
            "netLoadingArea": "netLoadingArea", "playArea": "playArea", "playScale": PLAY_SCALE,
        }],
        "set": {
            "titleBar/titleText": {"Label": {"text": "Block Puzzle"}},
            "titleBar/closeBtn": {"name": "OnClose", "Button": {"onClick": "UIMiniGameBlockPuzzle.OnClose"}},
        },
        "children": children,
    }


def overlay():
    return {
        "rect": rect("stretch"),
        "components": [
            {"type": "UIMiniGameBlockFTUECommon", "hintText": "hintBox/hintText", "animator": "",
             "hintBox": "hintBox", "cursor": "cursor"},
            {"type": "Animation", "clips": {"cursor": {"loop": True, "duration": 1.0, "tracks": [
                {"target": "cursor/hand", "property": "position", "curve": "ease",
                 "keys": [[0, 0, -30], [0.5, 0, -18], [1.0, 0, -30]]}]}}},
        ],
        "children": [
            {"name": "cursor", "rect": rect("top-left", (0, 0), (0, 0)), "children": [
                {"name": "hand", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
                                          "pos": [0, -30], "size": [32, 32]},
                 "components": [{"type": "Image", "sprite": "Icons/arrow_down", "pixelArt": True,
                                 "raycastTarget": False}]}]},
            {"name": "hintBox", "rect": rect("top-left", (0, 0), (240, 132)),
             # The face is the box's own picture: an opaque sibling under the skip button would be cut
             # around it.
             "components": [{"type": "Bevel", "style": "thin-raised", "face": "#ffffe1"}],
             "children": [
                 {"name": "title", "rect": rect("top-stretch", (0, 6), (-20, 18)),
                  "components": [label("Block Puzzle tutorial", 13, bold=True)]},
                 {"name": "hintText", "rect": rect("stretch", offsets=[10, 28, 10, 38]),
                  "components": [label("", 13, wrap=True)]},
                 push_button("OnSkip", "UIMiniGameBlockFTUECommon.OnSkip", "Skip", rect("bottom-right", (-8, -8), (70, 24))),
             ]},
        ],
    }


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    shape_dir = os.path.join(ROOT, "Config", "BlockSet")
    for name in os.listdir(shape_dir) if os.path.isdir(shape_dir) else []:
        os.remove(os.path.join(shape_dir, name))
    for i, (_, rows) in enumerate(SHAPES):
        write("Config/BlockSet/%d.json" % i, shape_record(rows))
    write("Config/BlockDifficulty/Profiles.json", {"difficulty": [
        {"round": [{"roundCount": n, "data": d} for n, d in profile]} for profile in PROFILES]})
    write("Config/FTUE/Common.json", tutorial_record())
    write("Prefabs/Block/Block.json", block_prefab())
    write("Prefabs/Block/ClearFlash.json", flash_prefab())
    write("Prefabs/Game/MiniGameBlockPuzzleSceneRoot.json", play_scene())
    write("UI/UIMiniGameBlockPuzzle.json", window())
    write("UI/UIMiniGameBlockFTUECommon.json", overlay())


if __name__ == "__main__":
    main()
