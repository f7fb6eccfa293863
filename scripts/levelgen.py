#!/usr/bin/env python3
"""Writes the level scenes and the boot scene that lists them: course objects from
templates, deadly rails and out-of-bounds volumes on both sides, a themed palette and
scenery per level, a start hint per level. Fourteen levels bring one new kind of element
each (a finale on the fifth and the tenth); the levels after them mix every kind, a
little longer and tougher every few levels, and every fifth ends with a finale."""
import json
import math
import random
import sys

RAIL_X = 4.3          # rail centre; inner face at 4.15
RAIL_SEGMENT = 12.0   # a segment leaves the scene when the rig dies on it
OOB_WIDTH = 200.0


def r3(v):
    return [round(float(a), 3) if isinstance(a, float) else a for a in v]


class Course:
    def __init__(self):
        self.objects = []
        self.count = {}

    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def add(self, template, base, pos, override=None, rotation=None):
        o = {"template": "@" + template, "name": self._name(base), "position": r3(pos)}
        if rotation:
            o["rotation"] = rotation
        if override:
            o["override"] = override
        self.objects.append(o)
        return o

    def enemy(self, x, z, h):
        return self.add("Enemy", "Enemy", [x, 0, z], {"Enemy": {"_health": h}}, [0, 180, 0])

    def block(self, x, z, h):
        return self.add("Destroyable", "Block", [x, 0, z], {"DestroyableObject": {"_health": h}})

    def coin(self, x, z):
        return self.add("Money", "Coin", [x, 1, z])

    def coins(self, x, z, n=3, step=2.0, dx=0.0):
        for i in range(n):
            self.coin(x + dx * i, z + step * i)

    def spikes(self, x, z):
        return self.add("DeathHazard", "Spikes", [x, 0, z])

    def barrel(self, x, z):
        return self.add("Explosive", "Barrel", [x, 0, z])

    def bag(self, z):
        return self.add("MoneyBag", "MoneyBag", [0, 1.7, z])

    def box(self, kind, x, z):
        return self.add("WeaponBox" + kind, kind + "Box", [x, 1, z])

    def bonus(self, kind, x, z):
        return self.add(kind + "Bonus", kind, [x, 1, z])

    def jump(self, z):
        return self.add("JumpTrigger", "Jump", [0, 0, z])

    def slide(self, z):
        return self.add("SlideTrigger", "Slide", [0, 0, z])

    def wall(self, x, z):
        return self.add("Obstacle", "Wall", [x, 0, z])

    def stretch(self, factor, length):
        """Every object's distance from the start times `factor`; the course's new length."""
        if factor == 1.0:
            return length
        for o in self.objects:
            o["position"][2] = round(o["position"][2] * factor, 3)
        return int(round(length * factor))

    # Patterns.
    def gate(self, z, h, half=0.72):
        """Two enemies astride the centre line: both reach a rig walking straight, a
        straight shot passes between them."""
        self.enemy(-half, z, h)
        self.enemy(half, z, h)

    def fork(self, z, h, lane=2.2, after=8.0):
        """Spikes on the centre line, then an enemy in each side lane."""
        self.spikes(0, z)
        self.enemy(-lane, z + after, h)
        self.enemy(lane, z + after + 1.0, h)


def material(color, emission=None):
    m = {"color": color}
    if emission:
        m["emissionColor"] = emission
    return m


def renderer(shape, color, emission=None):
    return {"type": "MeshRenderer", "shape": shape, "material": material(color, emission)}


def boxobj(name, pos, scale, color, shape="Box", emission=None):
    return {"name": name, "position": r3(pos), "scale": r3(scale), "components": [renderer(shape, color, emission)]}


def scenery(theme, length, rng):
    items = []
    z = -6.0
    i = 0
    while z < length + 40:
        for side in (-1, 1):
            x = side * rng.uniform(8.0, 14.0)
            zz = z + rng.uniform(-1.5, 1.5)
            kind = theme["props"][rng.randrange(len(theme["props"]))]
            items.append(prop(kind, f"{kind}{i}", x, zz, theme, rng))
            i += 1
        z += rng.uniform(4.5, 6.5)
    return items


def prop(kind, name, x, z, theme, rng):
    s = rng.uniform(0.8, 1.3)
    if kind == "Rock":
        return {"name": name, "position": r3([x, 0.35 * s, z]), "rotation": [0, rng.randrange(360), 0],
                "scale": r3([1.4 * s, 0.85 * s, 1.15 * s]), "components": [renderer("Sphere", rng.choice(theme["rock"]))]}
    if kind == "Tree":
        h = 1.4 * s
        return {"name": name, "position": r3([x, 0, z]), "children": [
            boxobj("Trunk", [0, h / 2, 0], [0.35, h, 0.35], theme["trunk"], "Cylinder"),
            boxobj("Crown", [0, h + 1.1 * s, 0], [1.9 * s, 2.3 * s, 1.9 * s], rng.choice(theme["leaf"]), "Cone")]}
    if kind == "Bush":
        return {"name": name, "position": r3([x, 0, z]), "children": [
            boxobj("Trunk", [0, 0.5 * s, 0], [0.3, 1.0 * s, 0.3], theme["trunk"], "Cylinder"),
            boxobj("Crown", [0, 1.5 * s, 0], [1.8 * s, 1.6 * s, 1.8 * s], rng.choice(theme["leaf"]), "Sphere")]}
    if kind == "Cactus":
        h = 2.2 * s
        c = rng.choice(theme["leaf"])
        return {"name": name, "position": r3([x, 0, z]), "children": [
            boxobj("Stem", [0, h / 2, 0], [0.45, h, 0.45], c, "Cylinder"),
            boxobj("ArmL", [-0.45, h * 0.6, 0], [0.3, 0.9, 0.3], c, "Cylinder"),
            boxobj("ArmR", [0.45, h * 0.45, 0], [0.3, 0.8, 0.3], c, "Cylinder")]}
    if kind == "Crystal":
        c = rng.choice(theme["leaf"])
        return {"name": name, "position": r3([x, 0, z]), "rotation": [0, rng.randrange(360), 0], "children": [
            boxobj("Shard", [0, 1.2 * s, 0], [0.9 * s, 2.4 * s, 0.9 * s], c, "Cone", theme.get("glow")),
            boxobj("Base", [0, 0.25, 0], [1.4 * s, 0.5, 1.4 * s], rng.choice(theme["rock"]), "Sphere")]}
    if kind == "Tower":
        h = rng.uniform(4, 9)
        return {"name": name, "position": r3([x, 0, z]), "children": [
            boxobj("Block", [0, h / 2, 0], [2.2, h, 2.2], rng.choice(theme["rock"])),
            boxobj("Light", [0, h + 0.1, 0], [1.0, 0.2, 1.0], rng.choice(theme["leaf"]), "Box", theme.get("glow"))]}
    raise ValueError(kind)


def world(theme, length, seed):
    rng = random.Random(seed)
    track_len = length + 30
    track_mid = length / 2 + 8
    children = [
        {"name": "Ground", "position": r3([0, 0, track_mid]), "scale": r3([90, 1, track_len + 90]),
         "components": [renderer("Plane", theme["ground"]),
                        {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [1, 1, 1]}]},
        {"name": "Track", "position": r3([0, 0.005, track_mid]), "scale": r3([8, 1, track_len]),
         "components": [renderer("Plane", theme["track"])]},
        {"name": "Stripes", "children": [
            boxobj(f"Stripe{i}", [0, 0.012, 4 + 6 * i], [0.25, 0.02, 2], theme["stripe"])
            for i in range(int((length + 10) // 6))]},
    ]
    return {"name": "World", "children": children + [
        {"name": "Scenery", "children": scenery(theme, length, rng)}]}


def bounds(length):
    """Rails along both sides from behind the start to past the finish, and the floor
    beyond them, all deadly."""
    start, end = -6.0, length + 12.0
    rails = []
    n = int(math.ceil((end - start) / RAIL_SEGMENT))
    for side, label in ((-1, "L"), (1, "R")):
        for i in range(n):
            z = start + RAIL_SEGMENT * (i + 0.5)
            rails.append({"template": "@DeathRail", "name": f"Rail{label}{i}",
                          "position": r3([side * RAIL_X, 0, z]), "scale": [1, 1, RAIL_SEGMENT]})
    mid = (start + end) / 2
    span = end - start + 40
    outside = [{"template": "@OutOfBounds", "name": f"OutOfBounds{label}",
                "position": r3([side * (RAIL_X + 0.15 + OOB_WIDTH / 2), 0, mid]),
                "scale": r3([OOB_WIDTH, 1, span])} for side, label in ((-1, "L"), (1, "R"))]
    return {"name": "Bounds", "children": rails + outside}


def level_hint(lines, hand):
    """The start panel's hint: the level's own lines, and the hand that holds and drags."""
    fields = {"type": "LevelHint", "_hint": lines, "_hintText": "#GameCanvas/StartPanel/Help:Text"}
    if hand:
        fields["_hand"] = "#GameCanvas/StartPanel/Hand"
    return {"name": "LevelHint", "components": [fields]}


def scene(theme, length, course, seed, hint, hand=False):
    sky = theme["sky"]
    return {"objects": [
        {"name": "Sun", "rotation": theme.get("sun", [48, -30, 0]),
         "components": [{"type": "SceneLighting", "lightIntensity": theme.get("light", 0.65),
                         "skyColor": theme["skyLight"], "groundColor": theme["groundLight"], "fog": True,
                         "fogColor": sky, "fogStart": 30, "fogEnd": 110}]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 1.6, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.05, "farClip": 250, "clearColor": sky},
                        {"type": "CameraBrain", "blendTime": 0}]},
        {"template": "@CameraRig", "name": "CameraRig",
         "override": {"GameCamera:VirtualCamera": {"follow": "#Rig/CameraMount/Camera"}}},
        {"name": "GameController", "components": [{"type": "GameController", "BorderY": 30}]},
        {"template": "@GameCanvas", "name": "GameCanvas"},
        level_hint(hint, hand),
        {"template": "@Rig", "name": "Rig", "position": [0, 0, 0]},
        {"template": "@FinishZone", "name": "FinishZone", "position": [0, 0, length]},
        {"name": "Course", "children": course.objects},
        bounds(length),
        world(theme, length, seed),
    ]}


def dump(value, indent=0):
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        inner = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(inner) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value)
        inner = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(inner) + "\n" + pad + "]"
    return json.dumps(value)


THEMES = {
    "meadow": dict(sky=[0.68, 0.82, 0.95], skyLight=[0.5, 0.55, 0.62], groundLight=[0.3, 0.27, 0.24],
                   ground="#8cc27a", track="#d8c49a", stripe="#e9dcb8", trunk="#8a5a3a",
                   leaf=["#3f8a45", "#4f9a4a", "#5aa852"], rock=["#9a958b", "#a8a49c"], props=["Tree", "Tree", "Rock"]),
    "orchard": dict(sky=[0.76, 0.88, 0.93], skyLight=[0.55, 0.58, 0.6], groundLight=[0.3, 0.28, 0.22],
                    ground="#a6cc6a", track="#e0c7a0", stripe="#f4e6c4", trunk="#7a4e2e",
                    leaf=["#e58aa8", "#f0a8c0", "#6fae4a"], rock=["#b0aa9c"], props=["Bush", "Bush", "Tree"]),
    "savanna": dict(sky=[0.95, 0.86, 0.7], skyLight=[0.6, 0.55, 0.48], groundLight=[0.3, 0.27, 0.24],
                    ground="#c9b27a", track="#e3cfa0", stripe="#f2e2bc", trunk="#7a4e2e",
                    leaf=["#5f8a3a", "#86a84a", "#6f9a3f"], rock=["#b59a78"], props=["Bush", "Rock", "Tree"]),
    "desert": dict(sky=[0.98, 0.84, 0.62], skyLight=[0.65, 0.55, 0.42], groundLight=[0.35, 0.28, 0.2],
                   ground="#e0b872", track="#c98f52", stripe="#f0d098", trunk="#6a4a2a",
                   leaf=["#4f8a4a", "#5e9a52"], rock=["#c88a5a", "#b07048"], props=["Cactus", "Cactus", "Rock"]),
    "autumn": dict(sky=[0.93, 0.74, 0.62], skyLight=[0.62, 0.5, 0.52], groundLight=[0.3, 0.27, 0.24],
                   ground="#a08a4a", track="#c8b48e", stripe="#e8dcc0", trunk="#5a3a22",
                   leaf=["#d8742a", "#c84a22", "#e0a030"], rock=["#9a968e"], props=["Tree", "Bush", "Tree"]),
    "snow": dict(sky=[0.86, 0.9, 0.96], skyLight=[0.62, 0.66, 0.74], groundLight=[0.4, 0.42, 0.46],
                 ground="#eef2f6", track="#b8c4d0", stripe="#ffffff", trunk="#5a4a3e",
                 leaf=["#2f5e4a", "#dfe8ee", "#3e6e58"], rock=["#a8b0bc", "#c8d0da"], props=["Tree", "Tree", "Rock"]),
    "beach": dict(sky=[0.62, 0.86, 0.96], skyLight=[0.55, 0.62, 0.66], groundLight=[0.36, 0.32, 0.24],
                  ground="#3fb6c8", track="#f0deaa", stripe="#fff4d4", trunk="#8a6a44",
                  leaf=["#4fb04a", "#3e9a44"], rock=["#e8d8b0", "#d8c8a0"], props=["Bush", "Rock", "Bush"]),
    "dusk": dict(sky=[0.55, 0.58, 0.72], skyLight=[0.42, 0.45, 0.6], groundLight=[0.22, 0.2, 0.22],
                 ground="#5f7a5a", track="#a89c8a", stripe="#d0c6b4", trunk="#5a3e2a", light=0.55,
                 leaf=["#214530", "#2a4f35", "#365e3e"], rock=["#8a8680"], props=["Tree", "Tree", "Rock"]),
    "canyon": dict(sky=[0.96, 0.7, 0.5], skyLight=[0.66, 0.46, 0.36], groundLight=[0.34, 0.2, 0.14],
                   ground="#b8583a", track="#d89a6a", stripe="#f0c8a0", trunk="#5a3a22",
                   leaf=["#8a9a4a"], rock=["#a04a30", "#c06a44", "#8a3e28"], props=["Tower", "Rock", "Rock"]),
    "swamp": dict(sky=[0.62, 0.7, 0.6], skyLight=[0.42, 0.5, 0.42], groundLight=[0.2, 0.24, 0.18],
                  ground="#4a6a3e", track="#7a7050", stripe="#a8a078", trunk="#3e3222", light=0.55,
                  leaf=["#5a7a2e", "#6a8a3a", "#4a6a2a"], rock=["#5a6450"], props=["Bush", "Tree", "Bush"]),
    "crystal": dict(sky=[0.36, 0.3, 0.52], skyLight=[0.4, 0.36, 0.6], groundLight=[0.18, 0.16, 0.26],
                    ground="#3a3058", track="#8a80a8", stripe="#c8c0e8", trunk="#3a3040", light=0.6,
                    leaf=["#7ad8f0", "#c08af0", "#f08ad0"], rock=["#5a5478", "#4a4466"], glow="#2a3a5a",
                    props=["Crystal", "Crystal", "Rock"]),
    "city": dict(sky=[0.2, 0.22, 0.34], skyLight=[0.36, 0.38, 0.5], groundLight=[0.16, 0.16, 0.2],
                 ground="#2e3240", track="#5a5e6a", stripe="#f2d24a", trunk="#222222", light=0.6,
                 leaf=["#f24a8a", "#4af2d8", "#f2d24a"], rock=["#3e4456", "#4a5064", "#363c4c"], glow="#402040",
                 props=["Tower", "Tower", "Tower"]),
}


def level1():
    """Teaches: hold and the line clears itself; coins beside it reward a drag. Forgiving: a
    triple shot from the first step covers a rig a swerve has left beside the line, the
    enemies fall to one bullet, and they stand far apart."""
    c = Course()
    c.bonus("TripleBullet", 0, 5)
    c.coins(0, 8)
    c.enemy(0, 22, 1)
    c.coins(-2.2, 28)
    c.coins(2.2, 36)
    c.enemy(0, 42, 1)
    c.bag(52)
    c.coins(-2.2, 56)
    c.enemy(0, 64, 2)
    c.coins(2.2, 70)
    c.coins(-2.2, 76)
    c.enemy(0, 84, 2)
    c.coins(0, 90)
    return c, 100


def level2():
    """First spikes on the line: drag round them into a side lane and back. Loose: weak
    enemies, long gaps between the spikes and what follows them."""
    c = Course()
    c.coins(0, 8)
    c.enemy(0, 20, 2)
    c.spikes(0, 38)
    c.coins(-2.2, 36)
    c.coins(2.2, 36)
    c.enemy(0, 58, 2)
    c.fork(76, 2, after=10.0)
    c.coins(0, 92)
    c.enemy(0, 100, 3)
    return c, 110


def level3():
    """Gates: two enemies astride the line, each needs its own aim."""
    c = Course()
    c.coins(0, 8)
    c.gate(24, 2)
    c.coins(-2.2, 34)
    c.fork(46, 3)
    c.gate(70, 3)
    c.block(0, 84, 6)
    c.spikes(-2.9, 80)
    c.spikes(2.9, 80)
    c.coins(2.2, 90)
    c.spikes(0, 98)
    return c, 108


def level4():
    """The shotgun waits off the line; spikes push the path left, then right."""
    c = Course()
    c.box("Shotgun", 2.2, 12)
    c.coins(-2.2, 12)
    c.enemy(0, 26, 5)
    c.spikes(-1.2, 40)
    c.enemy(1.8, 50, 5)
    c.spikes(1.2, 62)
    c.enemy(-1.8, 72, 5)
    c.gate(86, 6)
    c.block(0, 98, 7)
    c.coins(0, 104)
    return c, 112


def finale_enemy(c, z, h):
    """Finale: one large enemy on the line, spikes beside it out to the rails, so only the
    stream held on it brings it down in time."""
    c.enemy(0, z, h)
    for x in (1.7, 3.2):
        c.spikes(-x, z)
        c.spikes(x, z)


def finale_wall(c, z, h):
    """Finale: a wall of blocks across the whole track; the stream held on one opens a way."""
    for x in (-3.15, -1.05, 1.05, 3.15):
        c.block(x, z, h)


def level5():
    """Finale of the first five: spikes, a gate and the shotgun, then one large enemy."""
    c = Course()
    c.box("Shotgun", 2.2, 10)
    c.coins(-2.2, 10)
    c.enemy(0, 24, 4)
    c.spikes(0, 38)
    c.coins(-2.2, 38)
    c.gate(54, 4)
    c.spikes(-1.2, 68)
    c.enemy(1.8, 76, 4)
    c.coins(0, 84)
    finale_enemy(c, 105.5, 25)
    return c, 116


def level6():
    """A jump over spikes: walk into the ramp and the rig flies over them."""
    c = Course()
    c.coins(0, 6)
    c.enemy(0, 18, 3)
    c.jump(30)
    c.spikes(0, 34)
    c.coins(2.2, 46)
    c.enemy(0, 56, 3)
    c.jump(68)
    c.spikes(0, 72)
    c.fork(86, 3)
    c.coins(0, 102)
    return c, 110


def level7():
    """The UZI beside the line: a fast stream for tougher enemies."""
    c = Course()
    c.box("UZI", -2.2, 10)
    c.coins(2.2, 10)
    c.enemy(0, 24, 7)
    c.fork(40, 7)
    c.gate(62, 7)
    c.spikes(1.2, 76)
    c.enemy(-1.8, 84, 8)
    c.coins(0, 96)
    c.enemy(0, 104, 8)
    return c, 114


def level8():
    """A slide under a bar, and a double-shot bonus off the line."""
    c = Course()
    c.bonus("DoubleShot", 2.2, 10)
    c.coins(-2.2, 10)
    c.enemy(0, 24, 4)
    c.slide(38)
    c.spikes(1.2, 52)
    c.enemy(-1.8, 60, 5)
    c.slide(72)
    c.gate(88, 4)
    c.spikes(0, 102)
    c.enemy(-2.2, 108, 4)
    c.enemy(2.2, 109, 4)
    return c, 118


def level9():
    """Explosives: a barrel beside a pack too tough to shoot down in time."""
    c = Course()
    c.box("Shotgun", 0, 10)
    c.enemy(0, 24, 5)
    c.spikes(0, 36)
    c.coins(-2.2, 36)
    c.coins(2.2, 36)
    c.barrel(-2.0, 56)
    c.enemy(0, 58, 40)
    c.enemy(-0.9, 60, 40)
    c.enemy(0.9, 60, 40)
    c.fork(74, 6)
    c.barrel(2.0, 98)
    c.enemy(0, 100, 40)
    c.enemy(1.2, 101, 40)
    c.enemy(-1.2, 101, 40)
    c.coins(0, 110)
    return c, 120


def level10():
    """Finale: jumps, slides and a barrel pack, then a wall of blocks across the track."""
    c = Course()
    c.box("UZI", 0, 8)
    c.enemy(0, 22, 6)
    c.jump(34)
    c.spikes(0, 38)
    c.fork(52, 6)
    c.slide(66)
    c.barrel(2.0, 80)
    c.enemy(0, 82, 40)
    c.enemy(-0.9, 84, 40)
    c.enemy(0.9, 84, 40)
    c.coins(0, 94)
    finale_wall(c, 110, 14)
    return c, 122


def level11():
    """Money bags overhead and ricochet walls at the sides; aim past the walls."""
    c = Course()
    c.box("UZI", 0, 8)
    c.bag(20)
    c.enemy(0, 26, 6)
    c.wall(-3.2, 34)
    c.fork(42, 6)
    c.bag(56)
    c.gate(64, 6)
    c.wall(3.2, 72)
    c.spikes(1.2, 80)
    c.enemy(-1.8, 90, 7)
    c.bag(96)
    c.spikes(-1.2, 104)
    c.enemy(1.8, 114, 7)
    c.coins(0, 120)
    return c, 128


def level12():
    """The automatic gun: a steady stream for the tougher enemies ahead."""
    c = Course()
    c.box("Auto", 0, 8)
    c.coins(2.2, 16)
    c.enemy(0, 30, 8)
    c.fork(46, 8)
    c.gate(70, 8)
    c.spikes(-1.2, 86)
    c.enemy(1.8, 94, 9)
    c.coins(0, 104)
    c.enemy(0, 114, 9)
    return c, 124


def level13():
    """Crowds: lines of three, each followed by spikes on the line."""
    c = Course()
    c.box("Auto", 0, 8)
    c.bonus("TripleBullet", -2.2, 16)
    c.coins(2.2, 16)
    for z in (30, 58, 86):
        c.enemy(-2.2, z, 7)
        c.enemy(0, z, 7)
        c.enemy(2.2, z, 7)
        c.spikes(0, z + 10)
    c.gate(112, 9)
    c.coins(0, 120)
    return c, 130


def level14():
    """Slalom: offset spikes every few metres, left and right in turn."""
    c = Course()
    c.box("Shotgun", 0, 8)
    c.bonus("DoubleDamage", 2.2, 16)
    c.enemy(0, 28, 8)
    side = -1
    for z in range(40, 112, 14):
        c.spikes(side * 1.2, z)
        c.enemy(-side * 1.8, z + 7, 8)
        c.coin(-side * 2.4, z + 1)
        side = -side
    c.gate(118, 10)
    return c, 132


# The kinds of section a mixed level is made of, each first met in its own level.
def sec_fork(c, z, h):
    c.fork(z, h)
    return 18


def sec_gate(c, z, h):
    c.gate(z, h)
    c.coins(-2.2, z + 6)
    return 14


def sec_offset(c, z, h, side=1):
    c.spikes(side * 1.2, z)
    c.enemy(-side * 1.8, z + 8, h)
    return 16


def sec_jump(c, z, h):
    c.jump(z)
    c.spikes(0, z + 4)
    c.enemy(0, z + 16, h)
    return 22


def sec_slide(c, z, h):
    c.slide(z)
    c.coins(0, z + 8)
    c.enemy(0, z + 14, h)
    return 20


def sec_barrel(c, z, h):
    side = 1 if (int(z) // 2) % 2 else -1
    c.barrel(side * 2.0, z)
    c.enemy(0, z + 2, 40)
    c.enemy(-0.9, z + 4, 40)
    c.enemy(0.9, z + 4, 40)
    return 18


def sec_bag(c, z, h):
    c.bag(z)
    c.enemy(0, z + 6, h)
    c.wall(3.2 if (int(z) // 2) % 2 else -3.2, z + 10)
    return 16


def sec_crowd(c, z, h):
    c.enemy(-2.2, z, h)
    c.enemy(0, z, h)
    c.enemy(2.2, z, h)
    c.spikes(0, z + 10)
    return 20


def sec_slalom(c, z, h):
    side = -1
    for dz in (0, 14):
        c.spikes(side * 1.2, z + dz)
        c.enemy(-side * 1.8, z + dz + 7, h)
        side = -side
    return 28


SECTIONS = [sec_fork, sec_gate, sec_offset, sec_jump, sec_slide, sec_barrel, sec_bag, sec_crowd, sec_slalom]
GUNS = ["Shotgun", "UZI", "Auto"]
BONUSES = ["DoubleShot", "TripleBullet", "DoubleDamage"]


# Per mixed level, which draw of its sections it takes: chosen so that the levels'
# forgiveness figures fall smoothly (scripts/forgiveness.py).
VARIANTS = {15: 5, 16: 3, 18: 3, 19: 16, 20: 2, 21: 7, 22: 6, 24: 7, 26: 10, 27: 10, 28: 9, 29: 15,
            30: 12, 31: 1, 32: 19, 33: 4, 34: 4, 35: 8, 36: 11, 37: 1, 38: 10, 39: 4, 40: 9}


def mix_seed(n):
    return 1000 + n + 100 * VARIANTS.get(n, 0)


def mixed_kinds(n):
    """The sections a mixed level draws, in course order: a few more every few levels."""
    count = 4 + (n - 15) // 6
    return random.Random(mix_seed(n)).sample(SECTIONS, min(count, len(SECTIONS)))


def mixed(n):
    """A level past the introductions: every kind of section mixed, a few more of them and
    a little tougher enemies every few levels; every fifth ends with a finale."""
    c = Course()
    gun = GUNS[n % 3]
    c.box(gun, 0, 8)
    c.bonus(BONUSES[n % 3], 2.2 if n % 2 else -2.2, 16)
    h = 5 + (n - 15) // 5
    z = 30.0
    for kind in mixed_kinds(n):
        z += kind(c, z, h) + 2
    c.coins(0, z)
    if n % 5 == 0:
        z += 20
        if (n // 5) % 2:
            finale_enemy(c, z, 12 + n // 2)
        else:
            finale_wall(c, z, 6 + n // 5)
    return c, int(z) + 12


def make_mixed(n):
    return lambda: mixed(n)


KIND_WORDS = {sec_fork: "forks", sec_gate: "gates", sec_offset: "offset spikes", sec_jump: "jumps",
              sec_slide: "slides", sec_barrel: "barrels", sec_bag: "bags and walls", sec_crowd: "crowds",
              sec_slalom: "slaloms"}


def mixed_hint(n):
    """A mixed level's hint: what it mixes, and its gun or its finale."""
    kinds = [KIND_WORDS[k] for k in mixed_kinds(n)]
    first = ", ".join(kinds[:2]) + " and " + kinds[2] if len(kinds) > 2 else " and ".join(kinds)
    if n % 5 == 0:
        last = "finale: one big enemy, hold on it" if (n // 5) % 2 else "finale: a wall, break one block"
    else:
        last = {"Shotgun": "the shotgun", "UZI": "the UZI", "Auto": "the automatic gun"}[GUNS[n % 3]] + \
            f" helps; level {n}"
    return [first, last]


# Themes in an order where neighbours differ; the mixed levels step through it.
THEME_ORDER = ["meadow", "orchard", "savanna", "desert", "autumn", "snow", "beach", "dusk",
               "canyon", "swamp", "crystal", "city"]

# Per level: its course, its look and its start hint (a line or two: what the level
# asks, said the first time a kind of threat or element comes).
INTRODUCTIONS = [
    (level1, "meadow", ["hold to shoot, drag to aim"]),
    (level2, "orchard", ["spikes can't be shot:", "drag round them, then back"]),
    (level3, "savanna", ["two side by side:", "aim at one, then the other"]),
    (level4, "desert", ["walk into the box", "to take the shotgun"]),
    (level5, "city", ["finale: one big enemy,", "keep the stream on it"]),
    (level6, "autumn", ["walk into the ramp:", "it throws you over the spikes"]),
    (level7, "snow", ["take the UZI beside the line:", "a fast stream"]),
    (level8, "beach", ["slide under the bar;", "a bonus adds a stream"]),
    (level9, "dusk", ["too tough to shoot down?", "hit the barrel beside them"]),
    (level10, "crystal", ["finale: a wall of blocks,", "hold on one to break through"]),
    (level11, "canyon", ["shoot the bags loose for coins;", "walls throw bullets back"]),
    (level12, "swamp", ["the automatic gun:", "a steady stream"]),
    (level13, "savanna", ["crowds: clear a lane", "through each line"]),
    (level14, "orchard", ["spikes left and right:", "weave between them"]),
]
LEVEL_COUNT = 40

# Per level, a factor on every distance along the course (the gaps between its threats):
# with VARIANTS, what places each level's forgiveness figure on the falling line.
STRETCH = {8: 0.95, 11: 0.9, 14: 1.06, 19: 0.9, 25: 0.97, 27: 0.95, 32: 1.05}

# Spikes added where a simple strategy (a constant drag, a steady zigzag) used to slip
# through a level: (x, z) per level, found by playing those strategies and the bot.
EXTRA_SPIKES = {6: [(-0.4, 50)], 10: [(0.6, 30)], 12: [(0.4, 36)]}


def levels():
    """(number, course maker, theme, hint) of every level, in play order."""
    out = [(n, make, theme, hint) for n, (make, theme, hint) in enumerate(INTRODUCTIONS, 1)]
    for n in range(len(INTRODUCTIONS) + 1, LEVEL_COUNT + 1):
        out.append((n, make_mixed(n), THEME_ORDER[(5 * n) % len(THEME_ORDER)], mixed_hint(n)))
    return out


def boot(names, finales):
    return {"objects": [
        {"name": "GlobalGameManager",
         "components": [{"type": "GlobalGameManager", "_sceneNames": names, "_finaleScenes": finales}]},
        {"name": "GameSettings", "components": [{"type": "GameSettings"}]}]}


def scenes():
    """Every scene the generator writes, by file name, with its text: the levels and the
    boot scene that lists them (every fifth marked as a finale)."""
    texts = {}
    names, finales = [], []
    for n, make, theme, hint in levels():
        course, length = make()
        for x, z in EXTRA_SPIKES.get(n, []):
            course.spikes(x, z)
        length = course.stretch(STRETCH.get(n, 1.0), length)
        name = f"Level{n}"
        texts[name + ".json"] = dump(scene(THEMES[theme], length, course, 100 + n, hint, hand=n == 1)) + "\n"
        names.append(name)
        if n % 5 == 0:
            finales.append(name)
    texts["Boot.json"] = dump(boot(names, finales)) + "\n"
    return texts


def main(args):
    """`levelgen.py DIR` writes the scenes into DIR; `levelgen.py --check DIR` says which
    files of DIR differ from what it would write (exit 1 if any)."""
    check = args[:1] == ["--check"]
    out = (args[1:] if check else args)[:1] or ["assets/scenes"]
    texts = scenes()
    differ = []
    for name, text in texts.items():
        path = f"{out[0]}/{name}"
        if check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                differ.append(name)
        else:
            with open(path, "w") as f:
                f.write(text)
    if check:
        print(f"levelgen: {len(texts) - len(differ)} of {len(texts)} scenes as written" +
              (f"; differ: {', '.join(differ)}" if differ else ""))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
