#pragma once
// A burst of particles that plays every time its object is activated, which is how the game's
// pooled effect objects replay: they are switched off and on again. With "loop" the particles
// are re-emitted as they die, for as long as the object stays active (the power-up glow).
// The particles live in a buffer sized once to "count", so replays allocate nothing.
//
// Template fields: "style" (see ParticleStyle), "count", "color", "endColor" (the colour at the
// end of a particle's life; its alpha fades it out), "size" and "endSize" (world units),
// "lifetime" (seconds), "speed" (world units per second), "spread" (0 = every particle flies
// along "direction", 1 = in any direction), "direction", "gravity" (downward acceleration),
// "drag" (per second), "loop", "local" (particles follow the object, for the glow), "additive"
// (light adds up, for sparks and glows; off for dust).
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleStyle.h"

namespace platform {

struct Particle {
  Vec3 position{0.0f};  // world space, or the object's space when the burst is local
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float life = 1.0f;
  float spin = 0.0f;  // start angle of the billboard, radians
  bool alive = false;
};

class ParticleBurst : public Component {
 public:
  static void DescribeFields(Fields<ParticleBurst>& f);

  ParticleStyle style = ParticleStyle::Spark;
  int count = 12;
  Color color{1.0f, 0.9f, 0.4f, 1.0f};
  Color endColor{1.0f, 0.4f, 0.1f, 0.0f};
  float size = 0.25f;
  float endSize = 0.05f;
  float lifetime = 0.35f;
  float speed = 4.0f;
  float spread = 1.0f;
  Vec3 direction{0.0f};
  float gravity = 0.0f;
  float drag = 3.0f;
  bool loop = false;
  bool local = false;
  bool additive = true;

  // Starts the burst again from the object's current position.
  void Play();
  // Moves the particles on by dt seconds (called by the scene's render world).
  void Advance(float dt);
  bool isPlaying() const;
  int aliveCount() const;
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's position in the world.
  Vec3 WorldPosition(const Particle& p) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Emit(Particle& p);
  float NextRandom();

  std::vector<Particle> particles_;
  unsigned int seed_ = 0x9e3779b9u;
  int plays_ = 0;
};

}  // namespace platform
