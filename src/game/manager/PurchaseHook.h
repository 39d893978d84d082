#pragma once
// Starts the in-app purchase service when the main panel opens.
void InitPurchases();
