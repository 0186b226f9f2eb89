#pragma once
// Makes the services' components and data assets known to content by their type names.
class ServiceTypes {
public:
    static void Register();
};
