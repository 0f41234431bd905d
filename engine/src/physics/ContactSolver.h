// Bullet's sequential impulse solver, less the friction rows of frictionless contacts: units are
// frictionless, so every contact of a crowd brings a friction row held at zero that Bullet would still
// solve in every iteration.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::physics {

class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;

private:
    /// Adds a contact row that never pushes (its impulse stays zero) and returns its index.
    int addIdleContact(int frictionRow);

    /// Where the idle row's impulses are written back.
    btManifoldPoint idlePoint_;
};

}  // namespace engine::physics
