#pragma once
// Song 1, the alphabet song: a garden round a toy box from which the 26 letters leap while the
// first verse is sung, two children dancing in the second verse, an animal swap in the
// interlude, fireworks and flower bursts on the repeats, and a sunset. Only what differs from
// the skeleton is here. The cast are children of the layer; the flower bursts are also held.
#include <array>

#include "engine/base/ref.hpp"
#include "songs/song_layer.hpp"

// Counts the sun face's crossings for the whole process; every build of the layer sets it to 0.
extern int tambah;

class Lagu1AlphabethSong : public SongOf<Lagu1AlphabethSong> {
public:
    // The cast in the order it is added to the layer.
    enum Cast {
        Background, Garden, Rabbit, Raccoon,
        CloudA0, CloudB0, CloudA1, CloudB1, CloudA2, CloudB2, CloudA3, CloudB3,
        Sky, SunRays, SunFace, Tree, BoxBack, Light,
        LetterA, LetterZ = LetterA + 25,
        BoxFront,
        Flower1Stem, Flower1Leaf1, Flower1Leaf2, Flower1Head,
        Flower2Stem, Flower2Leaf1, Flower2Leaf2, Flower2Head,
        Fence, Star1, Star2, Star3,
        BoyShadow, BoyRightHand, BoyLeftHand, BoyBody, BoyHead,
        GirlShadow, GirlLegs, GirlBody, GirlHead, GirlRightHand, GirlLeftHand,
        CastCount
    };

    Lagu1AlphabethSong();

    void statAwal() override;

    void frameIntro();
    void frame1();
    void frame2();
    void frametengah1();
    void frame1_add();
    void frame2_add();
    void frameEnd();

    void AnimasiHuruf(eng::Node* letter);
    void Partikel();
    void AnimasiTobiLum(eng::Node* part);
    void AnimasiZuli(eng::Node* part);
    void GantiGambar();
    void PartikelBunga();

    eng::Sprite* castMember(Cast c) const { return cast_[c]; }
    const LyricLine& verse1Line(int i) const { return verse1_[i]; }
    const LyricLine& verse2Line(int i) const { return verse2_[i]; }
    int getHurufMode() const { return hurufMode; }
    eng::ParticleSystem* getFlowerParticleLeft() const { return flowerParticleLeft.get(); }
    eng::ParticleSystem* getFlowerParticleRight() const { return flowerParticleRight.get(); }

protected:
    void resetCounters() override;
    void buildCast() override;
    eng::FiniteAction* timeline() override;
    void finishExtras() override;

private:
    eng::Sprite* at(Cast c) const { return cast_[c]; }
    void verse1(int mode);
    void verse2(bool again);
    void childrenDance();
    void dance(Cast part, eng::FiniteAction* own = nullptr);
    void flowers(eng::FiniteAction* (*leafPattern)(float), float a);

    int hurufMode = 1;
    std::array<eng::Sprite*, CastCount> cast_{};
    std::array<LyricLine, 4> verse1_{};
    std::array<LyricLine, 2> verse2_{};
    // Our own references, so vfinish can stop the newest pair after they left the tree.
    eng::RefPtr<eng::ParticleSystem> flowerParticleLeft, flowerParticleRight;
};
