#pragma once
// Board feel: how much a dragged item grows and how fast, and the selection frame's template.
#include "platform/DataAsset.h"
#include "platform/Resources.h"

class MergeSettings final : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("itemMoveScale", itemMoveScale)
            .Authored("itemMoveScaleDuration", itemMoveScaleDuration, FieldRange::AtLeast(0))
            .Authored("selectionTemplate", selectionTemplate);
    }

    float itemMoveScale = 1.0f;
    float itemMoveScaleDuration = 0.2f;  // seconds
    AssetReference selectionTemplate;
};
