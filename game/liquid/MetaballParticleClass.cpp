#include "game/liquid/MetaballParticleClass.h"

void MetaballParticleClass::Describe(qm::FieldTable<MetaballParticleClass>& f) { f.Field("isMagma", &MetaballParticleClass::isMagma); }

QM_COMPONENT(MetaballParticleClass)
