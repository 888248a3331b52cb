#pragma once

void SetSceneGray(bool gray);
