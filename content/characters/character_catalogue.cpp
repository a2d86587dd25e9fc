/*
 * Holds the fixed table of runners and the two helpers that fill it. Build scales the default
 * proportions by a few factors, and Make joins the result with id, code, price, note and colours
 * into one entry. Callers get a reference to a single shared, read-only list.
 */
#include "content/characters/character_catalogue.h"

namespace velmora::content {
namespace {

// The first four factors multiply the defaults, so 1.00 leaves a measure unchanged. Arm lengths
// are not touched, whatever the other factors say.
RigProportions Build(float legs, float torso, float shoulders, float head, float limbs) {
    RigProportions p;
    p.upperLeg *= legs;
    p.lowerLeg *= legs;
    p.spine *= torso;
    p.chest *= torso;
    p.shoulderWidth *= shoulders;
    // Hips follow the shoulders at half strength: a shoulder factor of 1.18 widens the hips by 0.5
    // + 0.59 = 1.09.
    p.hipWidth *= 0.5f + 0.5f * shoulders;
    p.headRadius *= head;
    // Set outright, not scaled: the factor itself becomes the thickness.
    p.limbThickness = limbs;
    return p;
}

// Arguments are copied by position, so the order here must match the rows of the table below.
CharacterEntry Make(const char* id, const char* body, float cost, int note, RigProportions build,
                    RigLook look) {
    CharacterEntry c;
    c.idHero = id;
    c.codeBody = body;
    c.costHero = cost;
    c.noteHero = note;
    c.proportions = build;
    c.look = look;
    return c;
}

}  // namespace

const std::vector<CharacterEntry>& CharacterCatalogue() {
    // Colours: skin, hair, shirt, pants, shoes. The second costs what the
    // first-run bonus pays: a new player can buy a new runner at once.
    static const std::vector<CharacterEntry> kCatalogue = {
        Make("001", "N01", 0, 0, Build(1.00f, 1.00f, 1.00f, 1.00f, 1.00f),
             {{224, 172, 130, 255},
              {70, 44, 30, 255},
              {230, 90, 60, 255},
              {60, 80, 150, 255},
              {245, 245, 240, 255}}),
        Make("002", "N02", 5000, 1, Build(1.08f, 0.95f, 0.90f, 0.95f, 0.90f),
             {{250, 214, 180, 255},
              {240, 200, 90, 255},
              {70, 190, 120, 255},
              {40, 40, 50, 255},
              {250, 120, 40, 255}}),
        Make("003", "N03", 12000, 2, Build(0.94f, 1.06f, 1.18f, 1.00f, 1.20f),
             {{140, 96, 64, 255},
              {25, 20, 20, 255},
              {250, 200, 40, 255},
              {90, 60, 40, 255},
              {30, 30, 30, 255}}),
        Make("004", "N04", 18000, 3, Build(1.02f, 1.00f, 0.95f, 1.12f, 0.95f),
             {{232, 190, 150, 255},
              {200, 60, 120, 255},
              {120, 80, 200, 255},
              {230, 230, 235, 255},
              {200, 60, 120, 255}}),
        Make("005", "N05", 25000, 4, Build(1.12f, 1.04f, 1.05f, 0.92f, 1.00f),
             {{100, 66, 44, 255},
              {15, 15, 15, 255},
              {30, 150, 220, 255},
              {250, 250, 250, 255},
              {220, 40, 50, 255}}),
        Make("006", "N06", 35000, 5, Build(0.90f, 0.92f, 0.92f, 1.08f, 0.92f),
             {{246, 206, 170, 255},
              {230, 110, 40, 255},
              {40, 40, 45, 255},
              {200, 50, 50, 255},
              {240, 240, 240, 255}}),
        Make("007", "N07", 50000, 6, Build(1.05f, 1.10f, 1.25f, 0.98f, 1.15f),
             {{190, 140, 100, 255},
              {210, 210, 220, 255},
              {20, 20, 20, 255},
              {160, 120, 40, 255},
              {250, 210, 40, 255}}),
    };
    // The list is built once, on the first call, and lives until the program ends, so a caller may
    // hold on to the reference. Rows stand in rising order of price, and each note number equals
    // the row's index.
    return kCatalogue;
}

}  // namespace velmora::content
