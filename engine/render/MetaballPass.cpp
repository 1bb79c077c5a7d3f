/*
 * Describes resolutionScale, this component's single field, to the field table.
 */
#include "engine/render/MetaballPass.h"

namespace qm {

void MetaballPass::Describe(FieldTable<MetaballPass>& f) { f.Field("resolutionScale", &MetaballPass::resolutionScale); }

QM_COMPONENT(MetaballPass)

} // namespace qm
