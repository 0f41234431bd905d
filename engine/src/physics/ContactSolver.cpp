// Bullet solves a friction row only while its contact's impulse is positive. A frictionless row that has
// applied nothing can only apply nothing (its limits are zero), so it is pointed at an idle contact row
// whose impulse is always zero: one row solved instead of one for every contact, the same result.
#include "ContactSolver.h"

namespace engine::physics {

void ContactSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    // The other solver modes read friction rows differently; they keep every row.
    if (info.m_solverMode & (SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS |
                             SOLVER_RANDMIZE_ORDER))
        return;
    int idle = -1;
    for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[i];
        if (row.m_friction != 0.0f || row.m_appliedImpulse != 0.0f) continue;
        if (idle < 0) idle = addIdleContact(i);
        row.m_frictionIndex = idle;
    }
}

int ContactSolver::addIdleContact(int frictionRow) {
    const btSolverConstraint like = m_tmpSolverContactFrictionConstraintPool[frictionRow];
    btSolverConstraint& idle = m_tmpSolverContactConstraintPool.expandNonInitializing();
    idle = like;
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    idle.m_relpos1CrossNormal = zero;
    idle.m_contactNormal1 = zero;
    idle.m_relpos2CrossNormal = zero;
    idle.m_contactNormal2 = zero;
    idle.m_angularComponentA = zero;
    idle.m_angularComponentB = zero;
    idle.m_appliedPushImpulse = 0.0f;
    idle.m_appliedImpulse = 0.0f;
    idle.m_friction = 0.0f;
    idle.m_jacDiagABInv = 1.0f;
    idle.m_rhs = 0.0f;
    idle.m_cfm = 0.0f;
    idle.m_lowerLimit = 0.0f;
    idle.m_upperLimit = 0.0f;
    idle.m_rhsPenetration = 0.0f;
    idle.m_originalContactPoint = &idlePoint_;
    idle.m_frictionIndex = frictionRow;
    return m_tmpSolverContactConstraintPool.size() - 1;
}

}  // namespace engine::physics
