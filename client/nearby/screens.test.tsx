import { fireEvent, screen } from '@testing-library/react';
import { openScreen } from '../connections/testing';
import { NearbyScreen } from './NearbyScreen';

describe('around you', () => {
  it('leads to its settings through the gear', () => {
    openScreen(<NearbyScreen />, '/nearby');
    fireEvent.click(screen.getByRole('button', { name: 'Around you settings' }));
    expect(screen.getByTestId('address')).toHaveTextContent('/nearby/settings');
  });
});
