import { ProfileScreen } from '../../accounts/ProfileScreen';

export default ProfileScreen;
