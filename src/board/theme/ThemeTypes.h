#pragma once
// Makes the visual theme, its animation assets, the overlay components and the theme's templates known to
// content.
class ThemeTypes {
public:
    static void Register();
};
