var changedAt = 0;
