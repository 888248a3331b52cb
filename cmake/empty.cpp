// Placeholder unit for a folder that has no code yet.
