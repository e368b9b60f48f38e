#pragma once

#include "data/service/EditorFixture.h"
#include "data/viewmodel/canvas/DrawingCanvasVM.h"

namespace vanrik::test {

// The canvas view model's services over the editor's project, with the given questions and chooser.
inline DrawingCanvasVMServices canvasServices(Editor& editor, std::shared_ptr<IMessageBoxService> boxes,
                                              std::shared_ptr<IAlarmStateChooser> chooser)
{
    DrawingCanvasVMServices s;
    s.zones = editor.model->zones;
    s.elements = editor.model->elements;
    s.types = editor.model->types;
    s.floors = editor.model->floors;
    s.tags = editor.model->tags;
    s.flags = editor.model->flags;
    s.project = editor.model->project;
    s.selection = editor.selection;
    s.messages = std::move(boxes);
    s.windows = editor.windows;
    s.create = editor.create;
    s.pasteBoard = editor.pasteBoard;
    s.alarmStates = std::move(chooser);
    s.projectInfo = editor.model->projectInfo;
    s.canvasSettings = editor.canvas;
    s.analytics = editor.model->analytics;
    s.logger = editor.model->logger;
    return s;
}

} // namespace vanrik::test
