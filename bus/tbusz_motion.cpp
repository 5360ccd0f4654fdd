// Rusz places a bus's scene at its kinematic points every frame; the lights,
// the indicators' blink step and the seated passengers are switched here too.
// Nodes a failed load left out are skipped.
#include "bus/BusKinematics.h"
#include "bus/tbusz.h"

#include "platform/scene/FreeForm.h"
#include "platform/scene/ProxyNode.h"
#include "platform/scene/Shapes.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// Node angles in degrees from a kinematic angle, kept within one turn so that
// a bus that has circled for hours keeps the precision of its first lap.
float NodeDeg(double radians) {
    return float(-WrapPi(radians) * 180 / kPi);
}

void PlaceOnGround(SceneNode* n, const zdXY& p) {
    if (!n) return;
    n->SetPosition(float(p.x), n->Position().y, float(p.y));
}

void Toggle(SceneNode* n) {
    if (n) n->SetVisible(!n->Visible());
}

void ShowIf(SceneNode* n, bool shown) {
    if (n) n->SetVisible(shown);
}

// A model's two glass meshes take its body's absolute frame; the second
// copies the first when they share a parent, saving a matrix inverse a frame.
void GlassFollows(SceneNode* glass2, SceneNode* glass3, const SceneNode* body) {
    if (!body) return;
    SceneNode* first = glass2 ? glass2 : glass3;
    if (!first) return;
    first->CopyAbsoluteFrom(*body);
    if (!glass2 || !glass3) return;
    if (glass3->Parent() == glass2->Parent() && glass3->Scale() == glass2->Scale())
        glass3->CopyTransformFrom(*glass2);
    else
        glass3->CopyAbsoluteFrom(*body);
}

} // namespace

void tbusz::Rusz(double dt) {
    const zdXY* points[5] = {nullptr, &RearAxlePt, &FrontAxlePt, &JointPt, &TrailerAxlePt};
    for (size_t i = 1; i <= 4; ++i) {
        if (!PointMarkers[i]) continue;
        PlaceOnGround(PointMarkers[i], *points[i]);
        PointMarkers[i]->SetTurnAngle(NodeDeg(points[i]->angle));
    }
    if (BusRoot) {
        PlaceOnGround(BusRoot, RearAxlePt);
        BusRoot->SetRollAngle(NodeDeg(RearAxlePt.angle));
    }
    if (Articulated) MoveTrailerNodes();
    if (HasBellows && BellowsRoot) {
        PlaceOnGround(BellowsRoot, JointPt);
        BellowsRoot->SetRollAngle(float(BellowsRollDeg(RearAxlePt.angle, TrailerAxlePt.angle)));
    }

    const double wheelDeg = RoadWheelAngle(Steer, SteerRatio) * 180 / kPi;
    if (WheelFrontRight) WheelFrontRight->SetRollAngle(float(-wheelDeg));
    if (WheelFrontLeft) WheelFrontLeft->SetRollAngle(float(-wheelDeg));
    if (RearAxleSteers) {
        if (WheelThirdRight) WheelThirdRight->SetRollAngle(float(wheelDeg * 0.5));
        if (WheelThirdLeft) WheelThirdLeft->SetRollAngle(float(wheelDeg * 0.5));
    }
    GlassFollows(MainGlass2, MainGlass3, BodyNode);

    AnimujDrzwi(dt);
    if (Dashboard3D) AktualizujPulpit();
}

void tbusz::MoveTrailerNodes() {
    if (TrailerRoot) {
        PlaceOnGround(TrailerRoot, TrailerAxlePt);
        TrailerRoot->SetRollAngle(NodeDeg(TrailerAxlePt.angle));
    }
    GlassFollows(TrailerGlass2, TrailerGlass3, TrailerBody);
}

void tbusz::PrzelaczSwiatla() {
    if (!NoFlares) {
        for (SceneNode* n : {P1, P2, Y1, Y2, T1, T2, R1, R2})
            Toggle(n);
        for (size_t i = 1; i <= 8; ++i) {
            Toggle(MarkersB[i]);
            Toggle(MarkersA[i]);
        }
    }
    // The front pool shows whether the road lights are on; without one the
    // bus keeps that itself.
    HeadlightsOn = LightPoolFront ? !LightPoolFront->Visible() : !HeadlightsOn;
    ShowIf(LightPoolFront, HeadlightsOn);
    Toggle(LightPoolRear);
    Pulpit.HeadlightLamp = HeadlightsOn;
    for (auto* holders : {&MainLights, &TrailerLights}) {
        ShowIf((*holders)[SW_R_1], HeadlightsOn);
        ShowIf((*holders)[SW_R_0], !HeadlightsOn);
    }
}

void tbusz::Migaj() {
    BlinkPhase = !BlinkPhase;
    if (!NoFlares)
        for (size_t i = 1; i <= 10; ++i)
            ShowIf(Indicators[i], false);
    for (auto* holders : {&MainLights, &TrailerLights}) {
        ShowIf((*holders)[SW_IR_1], false);
        ShowIf((*holders)[SW_IL_1], false);
    }
    if (Indicator == 0) BlinkPhase = false;
    const bool right = Indicator == 1 || Indicator == 3, left = Indicator == 2 || Indicator == 3;
    if (right) {
        if (!NoFlares)
            for (size_t i = 1; i <= 5; ++i)
                ShowIf(Indicators[i], BlinkPhase);
        ShowIf(MainLights[SW_IR_1], BlinkPhase);
        ShowIf(TrailerLights[SW_IR_1], BlinkPhase);
    }
    if (left) {
        if (!NoFlares)
            for (size_t i = 6; i <= 10; ++i)
                ShowIf(Indicators[i], BlinkPhase);
        ShowIf(MainLights[SW_IL_1], BlinkPhase);
        ShowIf(TrailerLights[SW_IL_1], BlinkPhase);
    }
    // An arrow lamp of a side that no longer blinks goes out with it, not
    // only the common indicator lamp.
    Pulpit.IndicatorLamp = (right || left) && BlinkPhase;
    Pulpit.RightArrowLamp = right && BlinkPhase;
    Pulpit.LeftArrowLamp = left && BlinkPhase;
    for (auto* holders : {&MainLights, &TrailerLights}) {
        const auto& h = *holders;
        if (h[SW_IR_0]) h[SW_IR_0]->SetVisible(!(h[SW_IR_1] && h[SW_IR_1]->Visible()));
        if (h[SW_IL_0]) h[SW_IL_0]->SetVisible(!(h[SW_IL_1] && h[SW_IL_1]->Visible()));
    }
}

void tbusz::PokazPasazerow(int n) {
    if (!ShowPassengers) return;
    // More passengers than seats fill every seat.
    const int last = std::min<int>(Capacity, int(Seats.size()) - 1);
    if (n > last) n = last;
    for (int i = 1; i <= last; ++i) {
        BusSeat& seat = Seats[size_t(i)];
        if (seat.Used && seat.Proxy) seat.Proxy->SetVisible(i <= n);
    }
}

} // namespace zw
