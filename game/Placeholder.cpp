// Replaced by the first game component.
