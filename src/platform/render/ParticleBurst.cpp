/*
 * Simulates a burst of particles on the CPU in a buffer that is reused from one play to the next.
 * Enabling the object registers the burst with RenderWorld and calls Play, which seeds the random
 * numbers and emits every particle; Advance then ages and moves them. Emit is shared by Play and
 * by looping particles that have run out of life.
 */
#include "platform/render/ParticleBurst.h"
#include "platform/assets/Fields.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void ParticleBurst::DescribeFields(Fields<ParticleBurst>& f) {
  f.Field("style", &ParticleBurst::style)
      .Field("count", &ParticleBurst::count)
      .Field("color", &ParticleBurst::color)
      .Field("endColor", &ParticleBurst::endColor)
      .Field("size", &ParticleBurst::size)
      .Field("endSize", &ParticleBurst::endSize)
      .Field("lifetime", &ParticleBurst::lifetime)
      .Field("speed", &ParticleBurst::speed)
      .Field("spread", &ParticleBurst::spread)
      .Field("direction", &ParticleBurst::direction)
      .Field("gravity", &ParticleBurst::gravity)
      .Field("drag", &ParticleBurst::drag)
      .Field("loop", &ParticleBurst::loop)
      .Field("local", &ParticleBurst::local)
      .Field("additive", &ParticleBurst::additive);
}

// Effects draw their own random numbers, so that showing them never changes the game's draws.
float ParticleBurst::NextRandom() {
  // A xorshift step; the low 24 bits of the state fit a float exactly, so the result runs from 0
  // to 1, both included.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleBurst::Emit(Particle& p) {
  Vec3 random(NextRandom() * 2 - 1, NextRandom() * 2 - 1, NextRandom() * 2 - 1);
  // A vector this close to zero has no usable direction and is left as it is, since normalizing it
  // could divide by zero.
  if (glm::length(random) > 1e-4f) random = glm::normalize(random);
  p.position = local ? Vec3(0.0f) : transform()->position();
  // direction is not normalized, so its length scales the speed too. The last factor varies the
  // speed between 0.6 and 1 of its value.
  p.velocity = (random * spread + direction) * speed * (0.6f + 0.4f * NextRandom());
  p.age = 0.0f;
  // Lives vary from 0.75 to 1.25 of lifetime: 0.35 s gives about 0.26 to 0.44 s.
  p.life = lifetime * (0.75f + 0.5f * NextRandom());
  p.spin = NextRandom() * 6.2831853f;
  p.alive = true;
}

void ParticleBurst::Play() {
  ++plays_;
  // Mixing in the play count gives each replay a different pattern, while the same name and count
  // repeat the same one.
  seed_ = static_cast<unsigned int>(std::hash<std::string>{}(gameObject()->name)) ^
          (static_cast<unsigned int>(plays_) * 2654435761u) ^ 1u;
  particles_.resize(static_cast<size_t>(std::max(0, count)));
  // With loop and 12 particles, number 3 starts at a quarter of its life and number 6 at half.
  for (size_t i = 0; i < particles_.size(); ++i) {
    Emit(particles_[i]);
    // A looping burst staggers its particles so the glow is steady from the first frame.
    if (loop) particles_[i].age = particles_[i].life * static_cast<float>(i) / static_cast<float>(particles_.size());
  }
}

void ParticleBurst::Advance(float dt) {
  // Held at 0 or more, or a long step would turn particles back: drag 3 over 0.5 s would give
  // -0.5.
  const float damping = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    if (!p.alive) continue;
    p.age += dt;
    if (p.age >= p.life) {
      if (loop) {
        Emit(p);
      } else {
        p.alive = false;
      }
      // A particle emitted again stays at its starting point until the next step.
      continue;
    }
    p.velocity *= damping;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
}

bool ParticleBurst::isPlaying() const { return aliveCount() > 0; }

int ParticleBurst::aliveCount() const {
  return static_cast<int>(
      std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

Vec3 ParticleBurst::WorldPosition(const Particle& p) const {
  return local ? transform()->TransformPoint(p.position) : p.position;
}

void ParticleBurst::OnEnable() {
  scene()->System<RenderWorld>().particles.Add(this);
  Play();
}

void ParticleBurst::OnDisable() {
  // Marks the particles dead so that isPlaying is false while the object is off; the buffer keeps
  // its size for the next Play.
  for (Particle& p : particles_) p.alive = false;
  if (auto* w = scene()->FindSystem<RenderWorld>()) w->particles.Remove(this);
}

}  // namespace platform
