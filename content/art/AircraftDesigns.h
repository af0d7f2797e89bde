// The shape of each aircraft, drawn into a model builder. One file each.
#pragma once

#include "content/art/ModelBuilder.h"

namespace content {

void DesignF18(ModelBuilder& b);
void DesignF22(ModelBuilder& b);
void DesignF35(ModelBuilder& b);
void DesignMirage2000(ModelBuilder& b);
void DesignTyphoon(ModelBuilder& b);
void DesignAIFighter(ModelBuilder& b);

}  // namespace content
